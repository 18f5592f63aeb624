#pragma once

#include <QCoreApplication>
#include <gtest/gtest.h>

/// A test program's application object, made before the first test and deleted
/// after the last: QGuiApplication for fonts and painting, QApplication for widgets
/// (offscreen in the tests).
template <typename Application> class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = new Application(m_argc, m_argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    int m_argc = 1;
    char m_name[8] = "kiosk";
    char *m_argv[2] = {m_name, nullptr};
    Application *m_app = nullptr;
};
