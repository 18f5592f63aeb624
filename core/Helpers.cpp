#include "core/Helpers.h"

#include "core/DateTime.h"
#include "core/Settings.h"
#include "core/TextClean.h"

#include <QFile>
#include <QFileInfo>

QString WithBackslash(const QString &folder)
{
    // The data folder's separator on this platform is '/'.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString FormatDate(double dateTime)
{
    return datetime::toQDateTime(dateTime).toString(QStringLiteral("dd.MM.yyyy"));
}

QString FormatTime(double dateTime)
{
    return datetime::toQDateTime(dateTime).toString(QStringLiteral("hh:mm"));
}

QString PriceSuffix(const SettingsData &s)
{
    if (!s.CheckBox_Dob_DE)
        return {};
    return QLatin1Char(' ') + s.Edit_Dob_DES;
}

QString applicationTitle(const SettingsData &s)
{
    const QString name = s.Edit_Name_Zavd.isEmpty() ? s.Edit_Name_Firm : s.Edit_Name_Zavd;
    return QLatin1String(kProductTitle) + QStringLiteral(" - ") + name;
}

QString mainWindowCaption(const SettingsData &s, const QString &adm)
{
    QString caption = QLatin1Char(' ') + applicationTitle(s);
    if (!adm.isEmpty())
        caption += QStringLiteral(" - ") + adm;
    return caption;
}

GameFileKind gameFileKind(const QString &path)
{
    const QString cleaned = cleanText(path);
    const QFileInfo file(cleaned);
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String("exe") || suffix == QLatin1String("com") || suffix == QLatin1String("bat"))
        return GameFileKind::WindowsProgram;
    if (suffix == QLatin1String("desktop"))
        return GameFileKind::DesktopEntry;
    if (cleaned.contains(QLatin1String("://")))
        return GameFileKind::Document; // a link
    if (!file.exists()) {
        static const QStringList programSuffixes{QString(), QStringLiteral("sh"), QStringLiteral("appimage"),
                                                 QStringLiteral("x86"), QStringLiteral("x86_64")};
        return !cleaned.isEmpty() && programSuffixes.contains(suffix) ? GameFileKind::Program
                                                                      : GameFileKind::Document;
    }
    if (!file.isFile() || !file.isExecutable())
        return GameFileKind::Document;
    // Folders shared with Windows mark every file executable: only a binary or a
    // script is a program.
    QFile f(cleaned);
    if (!f.open(QIODevice::ReadOnly))
        return GameFileKind::Document;
    const QByteArray head = f.read(4);
    return head == QByteArrayLiteral("\x7f"
                                     "ELF") ||
                   head.startsWith("#!")
               ? GameFileKind::Program
               : GameFileKind::Document;
}

bool hasLaunchableExtension(const QString &path)
{
    return gameFileKind(path) != GameFileKind::Document;
}
