// Widgets need a QApplication (offscreen in the tests).
#include <gtest/gtest.h>

#include <QApplication>

namespace {

class WidgetEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QApplication::instance())
            m_app = new QApplication(m_argc, m_argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[8] = "reports";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

const auto *const g_env = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

} // namespace
