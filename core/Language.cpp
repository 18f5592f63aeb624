#include "core/Language.h"

#include "core/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace Language {

namespace {

const ListItem kListItems[] = {
    {"Русский", 0},   {"English", 1},  {"Azərbaycanca", 9}, {"Беларускi", 2},
    {"Български", 7}, {"ქართული", 10}, {"Қазақ", 8},        {"Монгол хэл", 3},
    {"Polski", 4},    {"Ўзбекча", 5},  {"Український", 6},
};

} // namespace

std::span<const ListItem> listItems()
{
    return kListItems;
}

int listPosition(int languageIndex)
{
    for (int i = 0; i < int(std::size(kListItems)); ++i)
        if (kListItems[i].languageIndex == languageIndex)
            return i;
    return -1;
}

std::optional<int> readIndexFile(const QString &path, int minIndex, int maxIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(4);
    if (bytes.size() < 4)
        return std::nullopt;
    const qint32 value = qFromLittleEndian<qint32>(bytes.constData());
    if (value < minIndex || value > maxIndex)
        return std::nullopt;
    return value;
}

int keyboardLayout(int languageIndex, int activeLayout)
{
    if (activeLayout != kLayoutEnglish)
        return activeLayout;
    switch (languageIndex) {
    case 2:
        return kLayoutBelarusian;
    case 6:
        return kLayoutUkrainian;
    default:
        return kLayoutRussian;
    }
}

QString reportResource(int languageIndex, const QString &previous)
{
    switch (languageIndex) {
    case 1:
    case 3:
        return QStringLiteral("English.frc");
    case 4:
        return QStringLiteral("Polish.frc");
    case 6:
        return QStringLiteral("Ukrainian.frc");
    case 7:
        return QStringLiteral("Bulgarian.frc");
    case 9:
    case 10:
        return previous;
    default:
        return QStringLiteral("Russian.frc");
    }
}

QString languageFilePath(const QString &setting, const QString &dataFolder)
{
    if (setting.isEmpty())
        return QString();
    const bool bare = !setting.contains(QLatin1Char('/')) && !setting.contains(QLatin1Char('\\'));
    return bare ? QDir(dataFolder).filePath(setting) : setting;
}

QString fileErrorText(int badLine)
{
    const QString number = QString::number(badLine + 1);
    return QStringLiteral("Ошибка доступа к файлу. Строка ") + number + QLatin1Char('\r') +
           QString(15, QLatin1Char(' ')) + QStringLiteral("The error of the access to file. Line ") + number;
}

VisitorCounterParts splitVisitorCounter(const QString &pattern)
{
    const int one = pattern.indexOf(QLatin1Char('1'));
    if (one < 0)
        return {pattern, QString()};
    const int five = pattern.indexOf(QLatin1Char('5'), one + 1);
    const int middleEnd = five < 0 ? pattern.size() : five;
    return {pattern.left(one), pattern.mid(one + 1, middleEnd - one - 1)};
}

ApplyResult applyLanguage(MessageTable &table, int languageIndex, QString &fileSetting,
                          const QString &dataFolder)
{
    ApplyResult result;
    if (!fileSetting.isEmpty()) {
        const QString path = languageFilePath(fileSetting, dataFolder);
        int badLine = -1;
        if (table.loadLanguageFile(path, badLine)) {
            result.fromFile = true;
            return result;
        }
        // a missing file is cleared silently, a bad one with the file-error box
        result.badLine = badLine;
        fileSetting.clear();
        result.settingCleared = true;
    }
    table.useBuiltIn(languageIndex);
    return result;
}

} // namespace Language
