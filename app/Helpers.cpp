#include "Helpers.h"

#include "storage/DateTime.h"
#include "storage/Settings.h"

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

QString cleanOperatorText(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    QString out = text.mid(from, to - from);
    out.remove(QLatin1Char('\''));
    return out;
}

QString digitsOnly(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

bool hasLaunchableExtension(const QString &path)
{
    const QString tail = cleanOperatorText(path).right(4);
    return tail == QLatin1String(".exe") || tail == QLatin1String(".com") || tail == QLatin1String(".bat");
}
