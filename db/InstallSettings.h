#pragma once

#include <QList>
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

    // Camera pipelines for the photo log, one key per camera in the group [cameras]:
    //   [cameras]
    //   Entrance="rtspsrc location=rtsp://user:secret@10.0.0.5/stream ! decodebin"
    // The key is the name the settings store and the list shows (without its
    // password); the value is the GStreamer source part, which the camera ends in its
    // own sink. Only this file (owner-only) names pipelines: a camera name in the
    // settings file selects a detected camera or one of these, nothing else.
    static inline const QString kCameraGroup = QStringLiteral("cameras");
    struct CameraPipeline
    {
        QString name;
        QString pipeline;
    };

    explicit InstallSettings(const QString &dataFolder);
    const QString &path() const { return m_path; }

    QString get(const QString &key, const QString &defaultValue = QString()) const;
    // Writes the value; creates the file owner-only (0600) first when missing.
    bool set(const QString &key, const QString &value);

    QString databaseUser() const { return get(kDbUser, QStringLiteral("sysdba")); }
    QString databasePassword() const { return get(kDbPassword); }
    // The named camera pipelines, by name; entries with an empty pipeline are left out.
    QList<CameraPipeline> cameraPipelines() const;

private:
    void tightenPermissions() const;
    QString m_path;
};
