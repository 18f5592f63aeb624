#include "PowerOff.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QProcess>

namespace platform {

namespace {
constexpr int kCommandTimeoutMs = 30000;

bool runCommand(const QString &command, QString *error)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return false;
    QProcess process;
    process.start(words.takeFirst(), words); // no shell
    const bool ok = process.waitForFinished(kCommandTimeoutMs) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = process.errorString();
    return ok;
}
} // namespace

bool requestPowerOff(const QString &command, QString *error)
{
    if (!command.trimmed().isEmpty())
        return runCommand(command, error);
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        if (error)
            *error = bus.lastError().message();
        return false;
    }
    QDBusInterface logind(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                          QStringLiteral("org.freedesktop.login1.Manager"), bus);
    // interactive = false: no authentication dialog, the policy decides.
    const QDBusMessage reply = logind.call(QStringLiteral("PowerOff"), false);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (error)
            *error = reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace platform
