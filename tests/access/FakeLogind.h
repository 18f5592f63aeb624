#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

/// A stand-in for systemd-logind's manager on a private bus: PowerOff is refused the
/// given number of times, then accepted. Lives in its own thread, so a caller blocked
/// on the call does not block it.
class FakeLogind : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    std::atomic<int> calls{0};
    std::atomic<int> refusals{0};

public Q_SLOTS:
    void PowerOff(bool interactive)
    {
        ++calls;
        if (interactive || refusals > 0) {
            --refusals;
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("refused by the test"));
        }
    }
};

/// A private dbus-daemon serving as the system bus (DBUS_SYSTEM_BUS_ADDRESS is set
/// before the process first uses the system bus) with the fake logind registered.
class PrivateSystemBus
{
public:
    PrivateSystemBus()
    {
        const QString address = QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("bus.sock"));
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--address=") + address, QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toUtf8());
        m_connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("fake-logind")));
        logind.moveToThread(&m_thread);
        m_thread.start();
        m_ready = m_connection->isConnected() &&
                  m_connection->registerObject(QStringLiteral("/org/freedesktop/login1"), &logind,
                                               QDBusConnection::ExportAllSlots) &&
                  m_connection->registerService(QStringLiteral("org.freedesktop.login1"));
    }
    ~PrivateSystemBus()
    {
        if (m_connection)
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
        m_thread.quit();
        m_thread.wait();
        logind.moveToThread(QThread::currentThread());
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    bool ready() const { return m_ready; }

    FakeLogind logind;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QThread m_thread;
    std::unique_ptr<QDBusConnection> m_connection;
    bool m_ready = false;
};
