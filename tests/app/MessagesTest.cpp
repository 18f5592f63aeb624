#include "app/Messages.h"

#include <gtest/gtest.h>

#include <QFile>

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
