#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

/// An X server of the test's own (Xvfb, installed by scripts/install-deps.sh; a test
/// fails without it): on the shared test display other tests' windows take the focus
/// and no window manager may be started. "-displayfd 1" makes Xvfb choose a free
/// display number and print it once it accepts connections. A window manager
/// (openbox) can be started on it and stopped again.
class PrivateDisplay
{
public:
    explicit PrivateDisplay(const QByteArray &screenSize = "800x600x24")
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QString::fromLatin1(screenSize), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_name = ":" + number;
    }
    ~PrivateDisplay()
    {
        stopWindowManager();
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // ":N", empty when Xvfb did not start.
    QByteArray name() const { return m_name; }

    // Starts openbox and waits until it manages the display (its check window is on
    // the root window, as xprop shows); false when it does not come up.
    bool startWindowManager()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
        m_windowManager.setProcessEnvironment(env);
        m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!m_windowManager.waitForStarted(10000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-display"), QString::fromLatin1(m_name), QStringLiteral("-root"),
                         QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            xprop.waitForFinished(5000);
            if (xprop.readAllStandardOutput().contains("window id"))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    void stopWindowManager()
    {
        if (m_windowManager.state() == QProcess::NotRunning)
            return;
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    }

private:
    QProcess m_server;
    QProcess m_windowManager;
    QByteArray m_name;
};
