#include "core/Language.h"

#include "core/Messages.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray int32le(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A ".lng" file as an ordinary Unicode editor writes it: UTF-16LE, BOM, CRLF.
void writeLanguageFile(const QString &path, const QStringList &lines)
{
    QStringEncoder encode(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    writeBytes(path, encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("Строка %1").arg(i));
    return lines;
}

} // namespace

TEST(Language, ListOrderAndIndexes)
{
    const auto items = Language::listItems();
    ASSERT_EQ(items.size(), 11u);
    const int expected[] = {0, 1, 9, 2, 7, 10, 8, 3, 4, 5, 6};
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].languageIndex, expected[i]) << i;
    EXPECT_EQ(QString::fromUtf8(items[5].text), QStringLiteral("ქართული"));
    EXPECT_EQ(QString::fromUtf8(items[9].text), QStringLiteral("Ўзбекча"));
    EXPECT_EQ(Language::listPosition(6), 10);
    EXPECT_EQ(Language::listPosition(11), -1);
}

TEST(Language, IndexFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yazik.txt"));
    struct Case
    {
        QByteArray bytes;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {int32le(9), 9},
        {int32le(0), 0},
        {int32le(10), 10},
        {int32le(12), std::nullopt},
        {int32le(-1), std::nullopt},
        {int32le(0x100), std::nullopt}, // a big-endian 1 is not 1
        {QByteArray("\x02\x00", 2), std::nullopt},
        {QByteArray(), std::nullopt},
        {int32le(3) + QByteArray("xx"), 3}, // extra bytes are ignored
    };
    for (const Case &c : cases) {
        writeBytes(path, c.bytes);
        EXPECT_EQ(Language::readIndexFile(path), c.expected) << c.bytes.toHex().toStdString();
    }
    EXPECT_EQ(Language::readIndexFile(dir.filePath(QStringLiteral("none.txt"))), std::nullopt);
    writeBytes(path, int32le(5));
    EXPECT_EQ(Language::readIndexFile(path, 0, 4), std::nullopt);
}

TEST(Language, KeyboardLayout)
{
    struct Case
    {
        int language, active, expected;
    };
    const Case cases[] = {
        {2, 1033, 1059}, {6, 1033, 1058},  {0, 1033, 1049}, {1, 1033, 1049},
        {9, 1033, 1049}, {10, 1033, 1049}, {2, 1049, 1049}, {6, 1059, 1059},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Language::keyboardLayout(c.language, c.active), c.expected)
            << c.language << " " << c.active;
}

TEST(Language, ReportResource)
{
    const QString prev = QStringLiteral("English.frc");
    const char *expected[] = {"Russian.frc", "English.frc", "Russian.frc",   "English.frc",
                              "Polish.frc",  "Russian.frc", "Ukrainian.frc", "Bulgarian.frc",
                              "Russian.frc", nullptr,       nullptr};
    for (int i = 0; i <= 10; ++i) {
        const QString want = expected[i] ? QString::fromLatin1(expected[i]) : prev;
        EXPECT_EQ(Language::reportResource(i, prev), want) << i;
    }
    // index 9 after index 1: the English resources stay
    EXPECT_EQ(Language::reportResource(9, Language::reportResource(1, QStringLiteral("Russian.frc"))),
              QStringLiteral("English.frc"));
}

TEST(Language, FileErrorText)
{
    EXPECT_EQ(Language::fileErrorText(300),
              QStringLiteral("Ошибка доступа к файлу. Строка 301\r               "
                             "The error of the access to file. Line 301"));
    EXPECT_TRUE(Language::fileErrorText(0).contains(QStringLiteral("Строка 1\r")));
}

TEST(Language, VisitorCounterSplit)
{
    struct Case
    {
        QString pattern, prefix, middle;
    };
    const Case cases[] = {
        {QStringLiteral("Посетитель 1 из 5"), QStringLiteral("Посетитель "), QStringLiteral(" из ")},
        {QStringLiteral("Visitor 1 of 5"), QStringLiteral("Visitor "), QStringLiteral(" of ")},
        {QStringLiteral("1 / 5"), QString(), QStringLiteral(" / ")},
        {QStringLiteral("no digits"), QStringLiteral("no digits"), QString()},
        {QStringLiteral("A 1 b"), QStringLiteral("A "), QStringLiteral(" b")},
    };
    for (const Case &c : cases) {
        const auto parts = Language::splitVisitorCounter(c.pattern);
        EXPECT_EQ(parts.prefix, c.prefix) << c.pattern.toStdString();
        EXPECT_EQ(parts.middle, c.middle) << c.pattern.toStdString();
    }
    const auto ru = Language::splitVisitorCounter(MessageTable::builtIn(0).at(906));
    EXPECT_EQ(ru.prefix, QStringLiteral("Посетитель "));
}

TEST(Language, FilePath)
{
    EXPECT_EQ(Language::languageFilePath(QStringLiteral("my.lng"), QStringLiteral("/data")),
              QStringLiteral("/data/my.lng"));
    EXPECT_EQ(Language::languageFilePath(QStringLiteral("/x/my.lng"), QStringLiteral("/data")),
              QStringLiteral("/x/my.lng"));
    EXPECT_TRUE(Language::languageFilePath(QString(), QStringLiteral("/data")).isEmpty());
}

TEST(Language, BadLinesOfALanguageFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        int line;     // line to spoil
        QString text; // its text
        int badLine;  // expected
    };
    const Case cases[] = {
        {"121 characters at 300", 300, QString(121, QLatin1Char('x')), 300},
        {"empty line 0", 0, QString(), 0},
        {"empty last line", MessageTable::kLines - 1, QString(), MessageTable::kLines - 1},
        {"120 characters pass", 300, QString(120, QLatin1Char('x')), -1},
    };
    for (const Case &c : cases) {
        QStringList lines = numberedLines(MessageTable::kLines);
        lines[c.line] = c.text;
        writeLanguageFile(dir.filePath(QStringLiteral("t.lng")), lines);
        MessageTable table;
        QString setting = QStringLiteral("t.lng");
        const auto r = Language::applyLanguage(table, 1, setting, dir.path());
        EXPECT_EQ(r.badLine, c.badLine) << c.what;
        if (c.badLine >= 0) {
            EXPECT_FALSE(r.fromFile) << c.what;
            EXPECT_TRUE(setting.isEmpty()) << c.what;
            EXPECT_EQ(table.line(0), MessageTable::builtIn(1).at(0)) << c.what; // built-in in use
            EXPECT_TRUE(
                Language::fileErrorText(r.badLine).contains(QStringLiteral("Line %1").arg(c.badLine + 1)));
        } else {
            EXPECT_TRUE(r.fromFile) << c.what;
            EXPECT_EQ(table.line(300), c.text) << c.what;
        }
    }
}

TEST(Language, MissingFileClearsTheSettingSilently)
{
    QTemporaryDir dir;
    MessageTable table;
    QString setting = QStringLiteral("absent.lng");
    const auto r = Language::applyLanguage(table, 7, setting, dir.path());
    EXPECT_EQ(r.badLine, -1);
    EXPECT_TRUE(r.settingCleared);
    EXPECT_TRUE(setting.isEmpty());
    EXPECT_EQ(table.line(0), MessageTable::builtIn(7).at(0));
}

TEST(Language, GoodFileReplacesTheTable)
{
    QTemporaryDir dir;
    const QStringList lines = numberedLines(MessageTable::kLines);
    writeLanguageFile(dir.filePath(QStringLiteral("good.lng")), lines);
    MessageTable table;
    QString setting = QStringLiteral("good.lng");
    const auto r = Language::applyLanguage(table, 0, setting, dir.path());
    EXPECT_TRUE(r.fromFile);
    EXPECT_EQ(setting, QStringLiteral("good.lng"));
    ASSERT_EQ(table.size(), MessageTable::kLines);
    EXPECT_EQ(table.line(15), QStringLiteral("Строка 15"));
    EXPECT_EQ(table.line(1368), QStringLiteral("Строка 1368"));
}

TEST(Language, NoFileUsesTheBuiltInTable)
{
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        MessageTable table;
        QString setting;
        const auto r = Language::applyLanguage(table, lang, setting, QStringLiteral("/nonexistent"));
        EXPECT_FALSE(r.fromFile);
        EXPECT_EQ(table.line(0), MessageTable::builtIn(lang).at(0)) << lang;
    }
}
