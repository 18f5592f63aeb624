#pragma once

#include <QString>

/// Installation settings in "kiosk.ini" of the data folder (database account,
/// and later other per-installation values). The file is readable by its owner
/// only; nothing secret has a built-in value.
class InstallSettings
{
public:
    // keys of the database account
    static inline const QString kDbUser = QStringLiteral("database/user");
    static inline const QString kDbPassword = QStringLiteral("database/password");

    explicit InstallSettings(const QString &dataFolder);
    const QString &path() const { return m_path; }

    QString get(const QString &key, const QString &defaultValue = QString()) const;
    // Writes the value; creates the file owner-only (0600) first when missing.
    bool set(const QString &key, const QString &value);

    QString databaseUser() const { return get(kDbUser, QStringLiteral("sysdba")); }
    QString databasePassword() const { return get(kDbPassword); }

private:
    void tightenPermissions() const;
    QString m_path;
};
