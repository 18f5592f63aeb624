#pragma once

#include <QString>
#include <optional>
#include <span>

class MessageTable;

/// Language choice: the list order of the settings page, "yazik.txt", keyboard
/// layouts, report-designer resources, the ".lng" file and its error text.
namespace Language {

constexpr int kFirst = 0;
constexpr int kLast = 10;

// Keyboard layout numbers.
constexpr int kLayoutEnglish = 1033;
constexpr int kLayoutRussian = 1049;
constexpr int kLayoutUkrainian = 1058;
constexpr int kLayoutBelarusian = 1059;

struct ListItem
{
    const char *text;  // UTF-8 item text
    int languageIndex; // also the item's image index
};

// The items of the language list on the general settings page, in display order.
std::span<const ListItem> listItems();
// Position of a language in that list; -1 when it is not there.
int listPosition(int languageIndex);

// "yazik.txt": one 4-byte little-endian integer. A missing or short file or a
// value outside minIndex..maxIndex gives no value.
std::optional<int> readIndexFile(const QString &path, int minIndex = kFirst, int maxIndex = kLast);

// Layout to switch to for a language; only an English active layout is switched.
int keyboardLayout(int languageIndex, int activeLayout);

// Report-designer resource file for a language; languages without their own keep `previous`.
QString reportResource(int languageIndex, const QString &previous);

// Full path of the language file setting: a bare file name lies in the data folder.
QString languageFilePath(const QString &setting, const QString &dataFolder);

// Text of the file-error box for a bad line (numbered from 0; the box counts from 1).
QString fileErrorText(int badLine);

struct VisitorCounterParts
{
    QString prefix; // before the first "1"
    QString middle; // between it and the first "5" after it
};
// Splits the visitor-counter template (message 906, "Посетитель 1 из 5").
VisitorCounterParts splitVisitorCounter(const QString &pattern);

struct ApplyResult
{
    bool fromFile = false;       // the language file's table is in use
    int badLine = -1;            // a bad line of the file (from 0): show fileErrorText
    bool settingCleared = false; // the language file setting was cleared
};
// Rebuilds `table`: from the language file named by `fileSetting` when it exists and
// is valid, otherwise from the built-in table of `languageIndex`. A missing or bad
// file clears `fileSetting`.
ApplyResult applyLanguage(MessageTable &table, int languageIndex, QString &fileSetting,
                          const QString &dataFolder);

} // namespace Language
