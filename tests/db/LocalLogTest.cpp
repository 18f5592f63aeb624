// The local event log file, its pruning and report rows, the log writer in local
// mode, and the installation settings file.
#include "db/LocalLog.h"

#include "core/Messages.h"
#include "db/Cp1251.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "db/InstallSettings.h"
#include "db/LogReport.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LocalLog, RecordLayoutBytes)
{
    const QByteArray r = LocalLog::encodeRecord(45123.5, 104, QStringLiteral(" - Игра"));
    // 45123.5 as a little-endian IEEE double: 0x40E6087000000000
    EXPECT_EQ(r.left(8).toHex(), QByteArray("000000007008e640"));
    EXPECT_EQ(r.mid(8, 4).toHex(), QByteArray("68000000"));       // code 104
    EXPECT_EQ(r.mid(12, 4).toHex(), QByteArray("08000000"));      // N = 1 + 7
    EXPECT_EQ(r.mid(16).toHex(), QByteArray("07202d20c8e3f0e0")); // L = 7, CP1251 text
    EXPECT_EQ(r.size(), 24);

    const QByteArray empty = LocalLog::encodeRecord(1, 1, QString());
    EXPECT_EQ(empty.size(), 17);
    EXPECT_EQ(empty.mid(12).toHex(), QByteArray("0100000000")); // N = 1, L = 0
}

TEST(LocalLog, TextIsWindows1251CutTo255Bytes)
{
    struct Case
    {
        QString text;
        int bytes;
    } cases[] = {
        {QString(300, QChar(u'ж')), 255},
        {QString(255, QLatin1Char('a')), 255},
        {QString(254, QLatin1Char('a')), 254},
        {QStringLiteral("Ёё№€"), 4},
    };
    for (const Case &c : cases) {
        const QByteArray r = LocalLog::encodeRecord(0, 1, c.text);
        EXPECT_EQ(r.size(), 17 + c.bytes);
        EXPECT_EQ(quint8(r.at(16)), c.bytes);
        EXPECT_EQ(r.mid(17), cp1251::fromUnicode(c.text).left(255));
    }
    EXPECT_EQ(cp1251::fromUnicode(QStringLiteral("Ёё№€")).toHex(), QByteArray("a8b8b988"));
    EXPECT_EQ(cp1251::fromUnicode(QStringLiteral("日😀")), QByteArray("??"));
    EXPECT_EQ(cp1251::toUnicode(cp1251::fromUnicode(QStringLiteral("Привет, мир"))),
              QStringLiteral("Привет, мир"));
}

TEST(LocalLog, AppendsAndReadsBackStoppingAtACutRecord)
{
    QTemporaryDir dir;
    LocalLog log(dir.filePath(QStringLiteral("log.v17")));
    ASSERT_TRUE(log.append(1.5, 1, QString()));
    ASSERT_TRUE(log.append(2.5, 20, QStringLiteral("Зал")));
    QFile f(log.path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(LocalLog::encodeRecord(3.5, 2, QStringLiteral("cut")).left(18));
    f.close();
    const auto records = log.read();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[1].time, 2.5);
    EXPECT_EQ(records[1].code, 20);
    EXPECT_EQ(cp1251::toUnicode(records[1].text), QStringLiteral("Зал"));
    const QJsonArray json = logToJson(log.path());
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[1].toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Зал"));
    EXPECT_EQ(json[1].toObject().value(QStringLiteral("code")).toInt(), 20);
}

TEST(LocalLog, PruningDropsOldRecordsAndRepeats)
{
    QTemporaryDir dir;
    LocalLog log(dir.filePath(QStringLiteral("log.v17")));
    const double now = 45000.5;
    struct Row
    {
        double age;
        int code;
        bool kept;
    } rows[] = {
        {8, 1, false},                // older than 7 days
        {6, 1, true},  {6, 1, false}, // same time and code as the one before
        {6, 2, true},                 // same time, other code
        {6, 1, true},                 // repeats a record, but not the one right before
        {0, 5, true},  {0, 5, false},
    };
    QList<QByteArray> expected;
    for (const Row &r : rows) {
        log.append(now - r.age, r.code, QStringLiteral("x"));
        if (r.kept)
            expected.append(LocalLog::encodeRecord(now - r.age, r.code, QStringLiteral("x")));
    }
    ASSERT_TRUE(log.prune(now - 7));
    EXPECT_EQ(readFile(log.path()), expected.join());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.v17")})
        << "no temporary left";
    EXPECT_EQ(QFile(log.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
}

TEST(LocalLog, PruningKeepsWhatFollowsATornRecord)
{
    QTemporaryDir dir;
    LocalLog log(dir.filePath(QStringLiteral("log.v17")));
    const double now = 45000.5;
    log.append(now - 9, 1, QStringLiteral("old"));
    log.append(now - 1, 2, QStringLiteral("kept"));
    // A record whose length runs past what follows it, then good records after it.
    QByteArray torn = LocalLog::encodeRecord(now - 1, 3, QStringLiteral("torn"));
    torn[12] = char(100);
    const QByteArray after = LocalLog::encodeRecord(now, 4, QStringLiteral("after"));
    {
        QFile f(log.path());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(torn.left(17));
        f.write(after);
    }
    ASSERT_TRUE(log.prune(now - 7));
    const QByteArray data = readFile(log.path());
    EXPECT_TRUE(data.startsWith(LocalLog::encodeRecord(now - 1, 2, QStringLiteral("kept"))));
    EXPECT_TRUE(data.endsWith(torn.left(17) + after)) << "the unreadable rest is kept, not dropped";
}

TEST(LogReport, DescriptionLinesOfTheCodes)
{
    const int cases[][2] = {{1, 541},    {52, 592},   {53, 970},   {56, 961},  {64, 969},  {65, 130},
                            {66, 1135},  {67, 1027},  {68, 1051},  {71, 1059}, {72, 1109}, {73, 1131},
                            {77, 1165},  {83, 1174},  {84, 1175},  {85, 1182}, {86, 1190}, {87, 1209},
                            {88, 1221},  {89, 1239},  {90, 1240},  {91, -1},   {92, 1061}, {93, 1261},
                            {94, 1262},  {95, 1265},  {96, 1268},  {97, 1273}, {98, 1274}, {99, 1275},
                            {100, 1283}, {101, 1306}, {105, 1310}, {106, -1},  {0, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(logDescriptionLine(c[0]), c[1]) << "code " << c[0];
    EXPECT_EQ(logDescription(104), Msg(1309));
    EXPECT_TRUE(logDescription(91).isEmpty());
}

TEST(LogReport, RowsOfAPeriodWithPhotosAndRepeatsSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.v17"));
    LocalLog log(path);
    const double t0 = datetime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    log.append(t0 - 10, 1, QString());               // before the period
    log.append(t0, 104, QStringLiteral(" - Гонки")); // game started: two dashes in the report
    log.append(t0, 104, QStringLiteral(" - Гонки")); // repeat
    log.append(t0 + 1, 91, QString());               // code without a description
    QDir(dir.path()).mkdir(QStringLiteral("fotolog"));
    const QString photos = dir.filePath(QStringLiteral("fotolog"));
    QFile photo(photos + QStringLiteral("/2024_03_05__14_07_09.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();

    const LogReportRows r = logReportRows(path, t0 - 1, t0 + 2, photos);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.photoCount, 1);
    EXPECT_EQ(r.rows[0].PokV[0], QStringLiteral("05.03.2024  14:07:09"));
    EXPECT_EQ(r.rows[0].PokV[1], QStringLiteral("-"));
    EXPECT_EQ(r.rows[0].PokV[2], Msg(1309) + QStringLiteral(" -  - Гонки"));
    EXPECT_EQ(r.rows[0].PokV[3], photo.fileName());
    EXPECT_TRUE(r.rows[0].PokV[4].isEmpty());
    EXPECT_TRUE(r.rows[1].PokV[2].isEmpty());
    EXPECT_TRUE(r.rows[1].PokV[3].isEmpty());
    EXPECT_TRUE(logReportRows(dir.filePath(QStringLiteral("none.v17")), 0, 1e6, photos).rows.isEmpty());
}

TEST(EventLogWriter, LocalTextRules)
{
    struct Case
    {
        int ntab;
        const char *description, *prim, *text;
    } cases[] = {
        {0, "", "", ""},           {0, "", "Гонки", " - Гонки"},
        {12, "Зал", "", "Зал"},    {3, "Иванов - 0001", "note", "Иванов - 0001 - note"},
        {9, "", "event", "event"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            EventLogWriter::localText(c.ntab, QString::fromUtf8(c.description), QString::fromUtf8(c.prim)),
            QString::fromUtf8(c.text));
}

TEST(EventLogWriter, LocalModeWritesTheFileAndHonoursTheLoggingSwitch)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ManualClock clock(45000.25);
    Database db(prompter, clock);
    DbSettings s;
    s.establishmentName = QStringLiteral("Зал 1");
    s.photoLogOn = true;
    db.setSettings(s);
    EventLogWriter log(db, dir.path());
    QList<double> photoTimes;
    log.setPhotoHook([&](double t) { photoTimes.append(t); });
    log.setDescriber([](int code) { return code == 29 ? QStringLiteral("Иванов - 0001") : QString(); });

    log.logEvent(20, 12, 3);
    log.logEvent(29, 3, 7);
    log.logEvent(104, 0, 0, QStringLiteral("Гонки"));
    log.logEvent(101, 0, 0, QStringLiteral(" - Танки")); // the game events' text keeps one dash
    s.logOn = false;
    db.setSettings(s);
    log.logEvent(4);
    log.logEvent(3);

    const auto records = LocalLog(log.localLogPath()).read();
    ASSERT_EQ(records.size(), 5);
    const int codes[] = {20, 29, 104, 101, 3};
    const char *texts[] = {"Зал 1", "Иванов - 0001", " - Гонки", " - Танки", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records[i].code, codes[i]);
        EXPECT_EQ(records[i].time, 45000.25);
        EXPECT_EQ(cp1251::toUnicode(records[i].text), QString::fromUtf8(texts[i]));
    }
    EXPECT_EQ(photoTimes.size(), 4) << "a photo per action while logging is on";
    EXPECT_TRUE(prompter.warnings.isEmpty());

    clock.set(45010.25);
    s.logOn = true;
    s.logDays = 7;
    db.setSettings(s);
    log.pruneAtStart(clock.currentTime());
    EXPECT_TRUE(LocalLog(log.localLogPath()).read().isEmpty());
}

TEST(InstallSettings, OwnerOnlyFileWithoutBuiltInPassword)
{
    QTemporaryDir dir;
    InstallSettings ini(dir.path());
    EXPECT_EQ(ini.databaseUser(), QStringLiteral("sysdba"));
    EXPECT_TRUE(ini.databasePassword().isEmpty());
    ASSERT_TRUE(ini.set(InstallSettings::kDbPassword, QStringLiteral("s3cret=;#x")));
    EXPECT_EQ(QFile::permissions(ini.path()) & 0x0077, 0) << "group and others have no access";
    EXPECT_EQ(InstallSettings(dir.path()).databasePassword(), QStringLiteral("s3cret=;#x"));
    EXPECT_EQ(ini.get(QStringLiteral("other/key"), QStringLiteral("dflt")), QStringLiteral("dflt"));

    QFile::setPermissions(ini.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(ini.databasePassword(), QStringLiteral("s3cret=;#x"));
    EXPECT_EQ(QFile::permissions(ini.path()) & 0x0077, 0) << "loose permissions are tightened";
}

} // namespace
