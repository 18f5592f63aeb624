// Rendering needs fonts, and fonts need a QGuiApplication (offscreen in the tests).
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QGuiApplication::instance())
            m_app = new QGuiApplication(m_argc, m_argv);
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
    QGuiApplication *m_app = nullptr;
};

const auto *const g_env = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
