#include "db/InstallSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtDebug>

namespace {
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
}

InstallSettings::InstallSettings(const QString &dataFolder)
    : m_path(QDir(dataFolder).filePath(QStringLiteral("kiosk.ini")))
{
}

void InstallSettings::tightenPermissions() const
{
    if (QFile::exists(m_path) &&
        (QFile::permissions(m_path) & ~(kOwnerOnly | QFile::ReadUser | QFile::WriteUser))) {
        qWarning("kiosk.ini was readable by others; made owner-only");
        QFile::setPermissions(m_path, kOwnerOnly);
    }
}

QString InstallSettings::get(const QString &key, const QString &defaultValue) const
{
    tightenPermissions();
    if (!QFile::exists(m_path))
        return defaultValue;
    QSettings ini(m_path, QSettings::IniFormat);
    return ini.value(key, defaultValue).toString();
}

bool InstallSettings::set(const QString &key, const QString &value)
{
    if (!QFile::exists(m_path)) {
        // Created owner-only before any value goes in; later saves keep the mode.
        QFile f(m_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
            return false;
    }
    tightenPermissions();
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(key, value);
    ini.sync();
    tightenPermissions();
    return ini.status() == QSettings::NoError;
}

QList<InstallSettings::CameraPipeline> InstallSettings::cameraPipelines() const
{
    tightenPermissions();
    QList<CameraPipeline> pipelines;
    if (!QFile::exists(m_path))
        return pipelines;
    QSettings ini(m_path, QSettings::IniFormat);
    ini.beginGroup(kCameraGroup);
    for (const QString &name : ini.childKeys()) {
        // An unquoted value with commas (caps such as "video/x-raw,width=640") reads
        // as a list: its parts are joined again.
        const QVariant value = ini.value(name);
        const QString pipeline =
            (value.userType() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                        : value.toString())
                .trimmed();
        if (!name.trimmed().isEmpty() && !pipeline.isEmpty())
            pipelines.append({name, pipeline});
    }
    return pipelines;
}
