#include "app/Captions.h"
#include "app/Messages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct FixedRow {
    int line;
    QString russian;
    QString english; // empty when only the Russian text is fixed
};

// The lines whose texts are fixed, kept beside the tests.
QList<FixedRow> fixedRows()
{
    QList<FixedRow> rows;
    QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/app/fixed_messages.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &l : lines) {
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = l.split(QLatin1Char('\t'));
        rows.append({cells.value(0).toInt(), cells.value(1), cells.value(2)});
    }
    return rows;
}

} // namespace

TEST(Messages, EveryBuiltInTableHasAllLines)
{
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang)
        EXPECT_EQ(MessageTable::builtIn(lang).size(), MessageTable::kLines) << lang;
}

TEST(Messages, FixedLinesMatch)
{
    const QList<FixedRow> rows = fixedRows();
    ASSERT_GT(rows.size(), 150);
    const QStringList ru = MessageTable::builtIn(0);
    const QStringList en = MessageTable::builtIn(1);
    for (const FixedRow &row : rows) {
        EXPECT_EQ(ru.value(row.line).toStdString(), row.russian.toStdString()) << row.line;
        if (!row.english.isEmpty()) {
            EXPECT_EQ(en.value(row.line).toStdString(), row.english.toStdString()) << row.line;
        }
    }
}

TEST(Messages, MsgReadsTheActiveTableAndIsEmptyOutside)
{
    EXPECT_EQ(Msg(15), QStringLiteral("Внимание")); // Russian until a table is set
    for (int n : {-1, MessageTable::kLines, 100000})
        EXPECT_TRUE(Msg(n).isEmpty()) << n;
    MessageTable english;
    english.useBuiltIn(1);
    setActiveMessageTable(&english);
    EXPECT_EQ(Msg(0), MessageTable::builtIn(1).at(0));
    setActiveMessageTable(nullptr);
    EXPECT_EQ(Msg(15), QStringLiteral("Внимание"));
}

TEST(Messages, LineZeroNamesTheLanguage)
{
    const char *names[] = {"Russian", "English", "Belarusian", "Mongolian", "Polish", "Uzbek",
                           "Ukrainian", "Bulgarian", "Kazakh", "Azerbaijani", "Georgian"};
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QString zero = MessageTable::builtIn(lang).at(0);
        EXPECT_TRUE(zero.startsWith(QLatin1String(names[lang]) + QLatin1String(" ( "))) << lang;
        EXPECT_TRUE(zero.endsWith(QLatin1String(" )"))) << lang;
    }
    EXPECT_EQ(MessageTable::builtIn(1).at(0), QStringLiteral("English ( Английский )"));
}

TEST(Messages, BuiltInLinesFitALanguageFile)
{
    // every line must survive a save and load, so none is longer than 120
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n = 0; n < t.size(); ++n)
            EXPECT_LE(t.at(n).size(), 120) << lang << ":" << n;
    }
}

TEST(Messages, CaptionTextsFitTheirMaximumInEveryLanguage)
{
    const auto entries = captionEntries();
    ASSERT_GT(entries.size(), 150u);
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (const CaptionEntry &e : entries) {
            EXPECT_GE(e.maxLength, 8);
            EXPECT_LE(e.maxLength, 100);
            EXPECT_LE(t.value(e.line).size(), e.maxLength) << lang << " " << e.objectName;
            if (lang == 0) {
                EXPECT_FALSE(t.value(e.line).isEmpty()) << e.objectName; // an empty caption stops the rest
            }
        }
    }
}

TEST(Messages, CaptionNamesAreUniqueAndOffTheUnusedLines)
{
    QSet<QString> names;
    for (const CaptionEntry &e : captionEntries()) {
        EXPECT_FALSE(names.contains(QLatin1String(e.objectName))) << e.objectName;
        names.insert(QLatin1String(e.objectName));
        EXPECT_FALSE((e.line >= 1 && e.line <= 9) || (e.line >= 55 && e.line <= 58)) << e.objectName;
        EXPECT_GT(e.line, 0);
        EXPECT_LT(e.line, MessageTable::kLines);
    }
}

TEST(Messages, SaveThenLoadGivesTheSameTable)
{
    QTemporaryDir dir;
    for (int lang : {0, 1}) {
        MessageTable table;
        table.useBuiltIn(lang);
        const QString path = dir.filePath(QStringLiteral("round.lng"));
        ASSERT_TRUE(table.saveLanguageFile(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(4);
        EXPECT_EQ(head, QByteArray("\xFF\xFE", 2) + QByteArray(lang == 0 ? "R\0" : "E\0", 2)); // BOM, then line 0
        f.close();
        MessageTable back;
        int bad = -2;
        ASSERT_TRUE(back.loadLanguageFile(path, bad)) << bad;
        ASSERT_EQ(back.size(), table.size());
        const QStringList russian = MessageTable::builtIn(0);
        for (int n = 0; n < table.size(); ++n) {
            // an empty line is written as the Russian text, or a single space
            QString want = table.line(n);
            if (want.isEmpty())
                want = russian.at(n).isEmpty() ? QStringLiteral(" ") : russian.at(n);
            EXPECT_EQ(back.line(n), want) << n;
        }
    }
}

TEST(Messages, LoadMissingFile)
{
    MessageTable table;
    int bad = 7;
    EXPECT_FALSE(table.loadLanguageFile(QStringLiteral("/nonexistent/x.lng"), bad));
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(table.size(), 0);
}

TEST(Messages, UnusedLinesStayEmptyAndFinishedLanguagesAreComplete)
{
    const QStringList ru = MessageTable::builtIn(0);
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 55, 56, 57, 58})
            EXPECT_TRUE(t.at(n).isEmpty()) << lang << ":" << n;
    }
    // languages whose translation is finished: a line Russian has, they have too
    for (int lang : {1, 2, 6}) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n = 0; n < ru.size(); ++n) {
            if (!ru.at(n).isEmpty()) {
                EXPECT_FALSE(t.at(n).isEmpty()) << lang << ":" << n;
            }
        }
        // the visitor counter keeps its "1" and "5" in order
        const QString counter = t.at(906);
        EXPECT_LT(counter.indexOf(QLatin1Char('1')), counter.indexOf(QLatin1Char('5'))) << lang;
        EXPECT_GE(counter.indexOf(QLatin1Char('1')), 0) << lang;
    }
}
