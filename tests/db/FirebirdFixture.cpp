#include "FirebirdFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The password goes to isql on its standard input, never on a command line.
bool isql(const QString &script, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")});
    if (!p.waitForStarted(10000))
        return false;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAll());
    if (output)
        *output = out;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString quoted(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

bool FirebirdServer::fromEnvironment(FirebirdServer *server)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.value(QStringLiteral("KIOSK_FB_HOST")).isEmpty())
        return false;
    server->host = env.value(QStringLiteral("KIOSK_FB_HOST"));
    server->port = env.value(QStringLiteral("KIOSK_FB_PORT"), QStringLiteral("3050")).toInt();
    server->user = env.value(QStringLiteral("KIOSK_FB_USER"), QStringLiteral("SYSDBA"));
    server->password = env.value(QStringLiteral("KIOSK_FB_PASSWORD"));
    server->dir = env.value(QStringLiteral("KIOSK_FB_DIR"));
    server->control = env.value(QStringLiteral("KIOSK_FB_CONTROL"));
    return true;
}

QString FirebirdServer::createDatabase(const QString &name, QString *error, int portOverride) const
{
    const QString path = QDir(dir).filePath(name);
    QFile::remove(path);
    const QString target =
        QStringLiteral("%1/%2:%3").arg(host).arg(portOverride ? portOverride : port).arg(path);
    const QString schema = QStringLiteral(KIOSK_TEST_SOURCE_DIR "/db/schema.sql");
    const QString script =
        QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;\n"
                       "INPUT %4;\nCOMMIT;\n")
            .arg(quoted(target), quoted(user), quoted(password), quoted(schema));
    QString out;
    if (!isql(script, &out)) {
        *error = out;
        return QString();
    }
    return path;
}

QSqlDatabase FirebirdServer::connect(const QString &path, const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(path);
    db.setUserName(user);
    db.setPassword(password);
    db.open();
    return db;
}

bool FirebirdServer::runSql(const QString &path, const QString &sql, QString *output, int portOverride) const
{
    const QString target =
        QStringLiteral("%1/%2:%3").arg(host).arg(portOverride ? portOverride : port).arg(path);
    return isql(QStringLiteral("CONNECT %1 USER %2 PASSWORD %3;\n%4\nCOMMIT;\n")
                    .arg(quoted(target), quoted(user), quoted(password), sql),
                output);
}

bool FirebirdServer::dropDatabase(const QString &path, int portOverride) const
{
    const QString target =
        QStringLiteral("%1/%2:%3").arg(host).arg(portOverride ? portOverride : port).arg(path);
    return isql(QStringLiteral("CONNECT %1 USER %2 PASSWORD %3;\nDROP DATABASE;\n")
                    .arg(quoted(target), quoted(user), quoted(password)),
                nullptr);
}

OutageServer::OutageServer(const FirebirdServer &main) : m_main(main)
{
    m_dir = QDir(main.dir).filePath(QStringLiteral("outage-%1").arg(QCoreApplication::applicationPid()));
}

OutageServer::~OutageServer()
{
    stop();
    QDir(m_dir).removeRecursively();
}

bool OutageServer::start()
{
    QProcess p;
    QStringList args{m_main.control, QStringLiteral("instance-start"), m_dir};
    if (m_port)
        args << QString::number(m_port);
    p.start(QStringLiteral("bash"), args);
    p.waitForFinished(30000);
    const int port = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
    if (p.exitCode() != 0 || port <= 0)
        return false;
    m_port = port;
    return true;
}

void OutageServer::stop()
{
    QProcess p;
    p.start(QStringLiteral("bash"), {m_main.control, QStringLiteral("instance-stop"), m_dir});
    p.waitForFinished(30000);
}
