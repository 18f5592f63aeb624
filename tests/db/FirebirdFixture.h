#pragma once

#include <QSqlDatabase>
#include <QString>

/// The Firebird server the test command started (KIOSK_FB_* variables), and
/// throw-away databases made from tests/db/schema.sql with isql-fb.
struct FirebirdServer
{
    QString host;
    int port = 3050;
    QString user;
    QString password;
    QString dir;     // folder the server can write to
    QString control; // the service script (extra instances)

    // False when KIOSK_FB_HOST is not set.
    static bool fromEnvironment(FirebirdServer *server);

    // Creates `name` in dir with the schema; returns its path, or empty with *error set.
    QString createDatabase(const QString &name, QString *error, int portOverride = 0) const;
    bool dropDatabase(const QString &path, int portOverride = 0) const;
    // A QtSql connection named `name` to the database at path (QIBASE, UTF-8), opened
    // when it can be; the caller removes it.
    QSqlDatabase connect(const QString &path, const QString &name) const;
    // Runs an isql script against the database (statements end with ";").
    bool runSql(const QString &path, const QString &sql, QString *output = nullptr,
                int portOverride = 0) const;
};

/// A second private server that a test stops and starts midway.
class OutageServer
{
public:
    explicit OutageServer(const FirebirdServer &main);
    ~OutageServer();
    bool start(); // the same port again after the first start
    void stop();
    int port() const { return m_port; }
    QString dataDir() const { return m_dir + QStringLiteral("/data"); }

private:
    const FirebirdServer &m_main;
    QString m_dir;
    int m_port = 0;
};
