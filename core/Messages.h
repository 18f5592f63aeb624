#pragma once

#include <QString>
#include <QStringList>

/// The message table: every text the program shows is a line of the active
/// language's table, addressed by number.
class MessageTable
{
public:
    static constexpr int kLines = 1369;   // lines 0..1368 in every built-in table
    static constexpr int kLanguages = 11; // built-in tables, by language index

    MessageTable(); // starts with the Russian built-in table

    QString line(int n) const; // empty outside the table
    int size() const { return int(m_lines.size()); }

    // Copies built-in table `languageIndex` (0..10) into the table.
    void useBuiltIn(int languageIndex);
    // Loads a ".lng" file (UTF-16LE, one line per message, 1..120 characters each).
    // On a bad line returns false with badLine set to its number (from 0) and leaves
    // the table empty; on a missing file returns false with badLine = -1.
    bool loadLanguageFile(const QString &path, int &badLine);
    // Writes the active table as a ".lng" file an operator can translate.
    bool saveLanguageFile(const QString &path) const;

    static QStringList builtIn(int languageIndex);
    // The built-in table's language index; -1 for a language file.
    int languageIndex() const { return m_language; }

private:
    QStringList m_lines;
    int m_language = 0;
};

// The program's active table. Set once by the main window; logic reads it through Msg.
void setActiveMessageTable(const MessageTable *table);
QString Msg(int n);
// The name of month 1..12 as it stands in a date ("15 декабря 2026"): the genitive form
// where the active language uses one (Russian, Belarusian, Polish, Ukrainian), else
// the month's line of the table.
QString monthInDate(int month);
