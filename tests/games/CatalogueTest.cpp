#include "games/Catalogue.h"

#include "core/EventLog.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/TextClean.h"
#include "media/VideoLength.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using ScriptPrompter = ScriptedPrompter;
using RecordingLog = RecordingEventLog;

constexpr double kNow = 45500.5; // program time of the tests

double roundToTen(double v)
{
    return std::round(v / 10) * 10;
}

Game game(const QString &name, int32_t kolZap = 0, double addedDaysAgo = 100)
{
    Game g;
    g.Name = name;
    g.KolZap = kolZap;
    g.DT_Dob = kNow - addedDaysAgo;
    return g;
}

void touch(const QString &path, qint64 size = 10)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_TRUE(f.resize(size));
}

struct CatalogueFixture : ::testing::Test
{
    QTemporaryDir dir;
    ManualClock clock{kNow};
    ScriptPrompter prompter;
    RecordingLog log;
    Catalogue cat{dir.path(), clock, prompter, log, roundToTen};
    int changes = 0;

    void SetUp() override
    {
        QObject::connect(&cat, &Catalogue::changed, [this] { ++changes; });
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    QStringList names() const
    {
        QStringList n;
        for (const Game &g : cat.games())
            n << g.Name;
        return n;
    }
};

TEST(TextClean, TrimsControlCharactersAndRemovesApostrophes)
{
    struct Case
    {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("  ab "), QStringLiteral("ab")},
        {QStringLiteral("\t\n Гонки\r\x01"), QStringLiteral("Гонки")},
        {QStringLiteral("Assassin's 'Creed'"), QStringLiteral("Assassins Creed")},
        {QStringLiteral(" ' "), QString()},
        {QStringLiteral("a\u00a0"), QStringLiteral("a\u00a0")}, // code 160 is not trimmed
    };
    for (const Case &c : cases)
        EXPECT_EQ(cleanText(c.in), c.out) << c.in.toStdString();
}

// Windows programs by their suffix in any letter case; a missing file without a
// suffix is taken for a native program (tests/games/LaunchTest.cpp has the rest).
TEST(Catalogue, LaunchableFollowsTheGameFileKind)
{
    struct Case
    {
        const char *path;
        bool launchable;
    };
    const Case cases[] = {
        {"/games/race.exe", true},     {"/games/race.com", true},
        {"/games/run.bat", true},      {"/games/RACE.EXE", true},
        {"/games/race.Exe", true},     {"  /games/race.exe \t", true},
        {"/games/race.ex'e", true},    {"/games/race.exe.txt", false},
        {"/games/readme.txt", false},  {"exe", true},
        {"/games/race.desktop", true}, {"/games/race", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isLaunchable(QString::fromUtf8(c.path)), c.launchable) << c.path;
}

TEST(Catalogue, RatingIsLaunchesPerThousandDaysTruncated)
{
    QList<Game> games{game(QStringLiteral("a"), 10, 3),   // 3333.3
                      game(QStringLiteral("b"), 1, 1000), // 1
                      game(QStringLiteral("c"), 1, 1001), // 0.999
                      game(QStringLiteral("d"), 5, 0),    // added now
                      game(QStringLiteral("e"), 5, -2)};  // dated in the future
    Catalogue::rateGames(games, kNow);
    EXPECT_EQ(games[0].KoefZap, 3333);
    EXPECT_EQ(games[1].KoefZap, 1);
    EXPECT_EQ(games[2].KoefZap, 0);
    EXPECT_EQ(games[3].KoefZap, 0);
    EXPECT_EQ(games[4].KoefZap, 0);
}

TEST(Catalogue, HitRanks)
{
    struct Case
    {
        QList<int> ratings;
        int inUse;
        int ranks;
        bool marking;
        QList<bool> hits;
    };
    const Case cases[] = {
        {{50, 50, 20}, 3, 2, true, {true, true, true}},
        {{90, 50, 20, 10}, 4, 2, true, {true, true, false, false}},
        {{10, 90, 90, 50}, 4, 1, true, {false, true, true, false}},
        {{90, 50, 20}, 3, 5, true, {false, false, false}},            // 3 in use, 5 ranks
        {{90, 50, 20, 10}, 2, 3, true, {false, false, false, false}}, // fewer in use than ranks
        {{40, 0, 0, 0}, 4, 3, true, {true, false, false, false}},     // rating 0 is never a HIT
        {{0, 0}, 2, 1, true, {false, false}},
        {{90, 50}, 2, 1, false, {false, false}}, // marking off
    };
    for (const Case &c : cases) {
        QList<Game> games;
        for (int r : c.ratings) {
            Game g;
            g.KoefZap = r;
            g.Hit = true; // cleared first
            games.append(g);
        }
        MarkSettings marks;
        marks.hitMarking = c.marking;
        marks.hitRanks = c.ranks;
        Catalogue::markHits(games, marks, c.inUse);
        QList<bool> hits;
        for (const Game &g : games)
            hits << g.Hit;
        EXPECT_EQ(hits, c.hits) << "ratings " << c.ratings.size() << " ranks " << c.ranks;
    }
}

TEST(Catalogue, NewTestUsesFractionalDaysAndTheIcon)
{
    QTemporaryDir work;
    MarkSettings marks;
    marks.newMarking = true;
    marks.newDays = 30;
    const Game g = game(QStringLiteral("a"), 0, 29.5);
    EXPECT_FALSE(isNewGame(g, marks, work.path(), kNow)); // no new.png yet
    touch(work.filePath(QStringLiteral("new.png")));
    EXPECT_TRUE(isNewGame(g, marks, work.path(), kNow));
    EXPECT_FALSE(isNewGame(game(QStringLiteral("b"), 0, 30), marks, work.path(), kNow));
    marks.newMarking = false;
    EXPECT_FALSE(isNewGame(g, marks, work.path(), kNow));
}

TEST_F(CatalogueFixture, LoadRatesMarksAndSwitchesOffGamesWithoutTheirVideo)
{
    for (const char *name : {"a.avi", "c.avi", "d.avi"})
        touch(file(QLatin1String(name)));
    CatalogueImage image;
    image.reserved = 99;
    image.games = {game(QStringLiteral("a"), 90, 1000), game(QStringLiteral("b"), 50, 1000),
                   game(QStringLiteral("c"), 20, 1000), game(QStringLiteral("d"), 10, 1000),
                   game(QStringLiteral("e"), 5, 1000)};
    image.games[0].PutVideo = file(QStringLiteral("a.avi"));
    image.games[1].PutVideo = file(QStringLiteral("gone.avi"));
    image.games[2].PutVideo = file(QStringLiteral("c.avi"));
    image.games[3].PutVideo = file(QStringLiteral("d.avi"));
    image.games[4].PutVideo.clear();
    ASSERT_EQ(writeCatalogueFile(cat.filePath(), image), recordfile::WriteStatus::Ok);

    MarkSettings marks;
    marks.hitMarking = true;
    marks.hitRanks = 2;
    // b (video gone) and e (no video) are switched off at load, leaving 3 in use:
    // enough for 2 ranks
    ASSERT_TRUE(cat.load(marks));
    EXPECT_TRUE(prompter.warnings.isEmpty());
    ASSERT_EQ(cat.games().size(), 5);
    EXPECT_EQ(cat.enabledCount(), 3);
    EXPECT_TRUE(cat.games()[0].Ispolz);
    EXPECT_EQ(cat.games()[0].PutVideo, file(QStringLiteral("a.avi")));
    EXPECT_FALSE(cat.games()[1].Ispolz);
    EXPECT_TRUE(cat.games()[1].PutVideo.isEmpty());
    EXPECT_TRUE(cat.games()[2].Ispolz);
    EXPECT_FALSE(cat.games()[4].Ispolz); // no video: nothing to show, not reachable
    EXPECT_EQ(cat.games()[0].KoefZap, 90);
    EXPECT_EQ(cat.games()[3].KoefZap, 10);
    // games not in use take part in the ranks
    EXPECT_TRUE(cat.games()[0].Hit);
    EXPECT_TRUE(cat.games()[1].Hit);
    EXPECT_FALSE(cat.games()[2].Hit);

    // the reserved int goes back to the file
    ASSERT_EQ(cat.save(), recordfile::WriteStatus::Ok);
    CatalogueImage back;
    ASSERT_EQ(readCatalogueFile(cat.filePath(), back), catalogue::ReadStatus::Ok);
    EXPECT_EQ(back.reserved, 99);
}

TEST_F(CatalogueFixture, UnreadableFilesAndForeignTags)
{
    EXPECT_FALSE(cat.load({}));
    EXPECT_EQ(prompter.warnings, QStringList{Msg(68)});
    EXPECT_TRUE(cat.games().isEmpty());

    touch(cat.filePath(), 3); // too short for the size
    EXPECT_FALSE(cat.load({}));
    EXPECT_EQ(prompter.warnings.size(), 2);

    CatalogueImage image;
    image.games = {game(QStringLiteral("a"))};
    QByteArray plainImage = buildCatalogueImage(image);
    plainImage[6] = 'z';
    ASSERT_EQ(recordfile::write(cat.filePath(), plainImage + QByteArray(40, 'x')),
              recordfile::WriteStatus::Ok);
    EXPECT_TRUE(cat.load({}));
    EXPECT_EQ(prompter.warnings.size(), 2); // silently
    EXPECT_TRUE(cat.games().isEmpty());
}

TEST_F(CatalogueFixture, EmptyCatalogueIsNeverWritten)
{
    GameForm form;
    for (const char *name : {"Гонки", "Танки"}) {
        form.name = QString::fromUtf8(name);
        ASSERT_TRUE(cat.addGame(form).changed);
    }
    ASSERT_EQ(cat.save(), recordfile::WriteStatus::Ok);
    prompter.answers = {true, true};
    cat.deleteGame(0);
    cat.deleteGame(0);
    ASSERT_TRUE(cat.games().isEmpty());
    EXPECT_EQ(cat.save(), recordfile::WriteStatus::Ok);

    Catalogue next(dir.path(), clock, prompter, log, roundToTen);
    ASSERT_TRUE(next.load({}));
    ASSERT_EQ(next.games().size(), 2);
    EXPECT_EQ(next.games()[1].Name, QStringLiteral("Танки"));
}

TEST_F(CatalogueFixture, AddStoresCleanedFieldsAndLogs)
{
    touch(file(QStringLiteral("race.exe")));
    GameForm form;
    form.name = QStringLiteral("ab "); // two letters and a blank pass the length check
    form.putExe = QStringLiteral(" ") + file(QStringLiteral("race.exe"));
    form.vremIgr = 300;
    form.vremZad = 7;
    form.cenaVrem = 44;
    form.cenaIgri = 96;
    form.prim = QStringLiteral(" it's fun ");
    form.hotKey = 3;

    const FormOutcome out = cat.addGame(form);
    ASSERT_TRUE(out.changed);
    EXPECT_TRUE(prompter.warnings.isEmpty());
    EXPECT_EQ(out.focus, GameField::Name);
    EXPECT_EQ(out.row, 0);
    const Game &g = cat.games()[0];
    EXPECT_EQ(g.Name, QStringLiteral("ab"));
    EXPECT_EQ(g.PutEXE, file(QStringLiteral("race.exe")));
    EXPECT_EQ(g.Prim, QStringLiteral("its fun"));
    EXPECT_TRUE(g.Ispolz);
    EXPECT_EQ(g.DT_Dob, kNow);
    EXPECT_EQ(g.VremIgr, 300);
    EXPECT_EQ(g.VremZad, 7);
    EXPECT_EQ(g.CenaVrem, 40); // through the hall's rounding
    EXPECT_EQ(g.CenaIgri, 100);
    EXPECT_EQ(g.GorKlv, 3);
    EXPECT_EQ(prompter.clicks, 1);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 101);
    EXPECT_EQ(log.entries[0].text, QStringLiteral(" - ab"));

    // a document is opened through the desktop: its existence is not checked
    form.name = QStringLiteral("Other");
    form.putExe = QStringLiteral("/nowhere/GAME.PDF");
    form.hotKey = 0;
    EXPECT_TRUE(cat.addGame(form).changed);
    EXPECT_EQ(cat.games()[1].PutEXE, QStringLiteral("/nowhere/GAME.PDF"));
    // an upper-case EXE is a Windows program: it must exist
    form.name = QStringLiteral("Third");
    form.putExe = QStringLiteral("/nowhere/GAME.EXE");
    EXPECT_FALSE(cat.addGame(form).changed);
}

// A catalogue with "Гонки" (F2) and "Танки" (F5) and a form that passes every check.
struct FormChecks : CatalogueFixture
{
    GameForm good;
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        touch(file(QStringLiteral("game.exe")));
        touch(file(QStringLiteral("clip.avi")));
        Game a = game(QStringLiteral("Гонки"));
        a.GorKlv = 2;
        Game b = game(QStringLiteral("Танки"));
        b.GorKlv = 5;
        cat.games() = {a, b};
        good.name = QStringLiteral("Самолёты");
        good.putExe = file(QStringLiteral("game.exe"));
        good.putVideo = file(QStringLiteral("clip.avi"));
        good.vremIgr = 60;
        good.cenaVrem = 10;
        good.hotKey = 7;
    }
};

struct FormCase
{
    const char *what;
    std::function<void(GameForm &)> spoil;
    QString message;
    GameField focus;
};

QString duplicate(const char *stored)
{
    return Msg(1287) + QLatin1Char(' ') + QString::fromUtf8(stored) + QLatin1Char(' ') + Msg(1150);
}

TEST_F(FormChecks, AddChecksInOrder)
{
    const QList<FormCase> cases = {
        {"short name",
         [](GameForm &f) {
             f.name = QStringLiteral("ab");
             f.putExe = QStringLiteral("/x.exe");
         },
         Msg(1301), GameField::Name},
        {"blank name", [](GameForm &f) { f.name = QString(); }, Msg(1301), GameField::Name},
        {"same name before bad file",
         [](GameForm &f) {
             f.name = QStringLiteral(" гонки ");
             f.putExe = QStringLiteral("/x.exe");
         },
         duplicate("Гонки"), GameField::Name},
        {"name with apostrophes", [](GameForm &f) { f.name = QStringLiteral("Тан'ки"); }, duplicate("Танки"),
         GameField::Name},
        {"missing program before bad video",
         [](GameForm &f) {
             f.putExe = QStringLiteral("/nowhere/x.exe");
             f.putVideo = QStringLiteral("/nowhere.avi");
         },
         Msg(1303), GameField::PutEXE},
        {"missing video before play time",
         [](GameForm &f) {
             f.putVideo = QStringLiteral("/nowhere.avi");
             f.vremIgr = 0;
         },
         Msg(1304), GameField::PutVideo},
        {"time price without play time before hot key",
         [](GameForm &f) {
             f.vremIgr = 0;
             f.hotKey = 2;
         },
         Msg(1302), GameField::VremIgr},
        {"hot key taken", [](GameForm &f) { f.hotKey = 5; }, Msg(1311), GameField::HotKey},
    };
    for (const FormCase &c : cases) {
        prompter.warnings.clear();
        GameForm form = good;
        c.spoil(form);
        const FormOutcome out = cat.addGame(form);
        EXPECT_FALSE(out.changed) << c.what;
        EXPECT_EQ(out.focus, c.focus) << c.what;
        EXPECT_EQ(prompter.warnings, QStringList{c.message}) << c.what;
        EXPECT_EQ(cat.games().size(), 2) << c.what;
    }
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_EQ(changes, 0);

    // a price below 0.01 needs no play time
    GameForm cheap = good;
    cheap.vremIgr = 0;
    cheap.cenaVrem = 0.009;
    EXPECT_TRUE(cat.addGame(cheap).changed);
}

TEST_F(FormChecks, EditChecksInOrderAndKeepsStatistics)
{
    const QList<FormCase> cases = {
        {"short name", [](GameForm &f) { f.name = QStringLiteral("ab"); }, Msg(1301), GameField::Name},
        {"missing program before same name",
         [](GameForm &f) {
             f.name = QStringLiteral("Гонки");
             f.putExe = QStringLiteral("/nowhere/x.exe");
         },
         Msg(1303), GameField::PutEXE},
        {"missing video before same name",
         [](GameForm &f) {
             f.name = QStringLiteral("Гонки");
             f.putVideo = QStringLiteral("/nowhere.avi");
         },
         Msg(1304), GameField::PutVideo},
        {"same name before hot key",
         [](GameForm &f) {
             f.name = QStringLiteral("ГОНКИ");
             f.hotKey = 2;
         },
         duplicate("Гонки"), GameField::Name},
        {"hot key before play time",
         [](GameForm &f) {
             f.hotKey = 2;
             f.vremIgr = 0;
         },
         Msg(1311), GameField::HotKey},
        {"play time", [](GameForm &f) { f.vremIgr = 0; }, Msg(1302), GameField::VremIgr},
    };
    for (const FormCase &c : cases) {
        prompter.warnings.clear();
        GameForm form = good;
        c.spoil(form);
        const FormOutcome out = cat.editGame(1, form);
        EXPECT_FALSE(out.changed) << c.what;
        EXPECT_EQ(out.focus, c.focus) << c.what;
        EXPECT_EQ(prompter.warnings, QStringList{c.message}) << c.what;
        EXPECT_EQ(cat.games()[1].Name, QStringLiteral("Танки")) << c.what;
    }

    // the edited row itself does not count for the name and the hot key
    cat.games()[1].KolZap = 12;
    cat.games()[1].Ispolz = false;
    GameForm form = good;
    form.name = QStringLiteral("танки ");
    form.hotKey = 5;
    const FormOutcome out = cat.editGame(1, form);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(out.row, 1);
    const Game &g = cat.games()[1];
    EXPECT_EQ(g.Name, QStringLiteral("танки"));
    EXPECT_EQ(g.KolZap, 12);
    EXPECT_FALSE(g.Ispolz);
    EXPECT_EQ(g.DT_Dob, kNow - 100);
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 102);
    EXPECT_EQ(log.entries[0].text, QStringLiteral(" - танки"));

    // no selection edits the first row
    form.name = QStringLiteral("Первая");
    form.hotKey = 0;
    EXPECT_EQ(cat.editGame(-1, form).row, 0);
    EXPECT_EQ(cat.games()[0].Name, QStringLiteral("Первая"));
}

TEST_F(FormChecks, DeleteAsksThenLogs)
{
    prompter.answers = {false};
    EXPECT_FALSE(cat.deleteGame(0).changed);
    EXPECT_EQ(prompter.questions, QStringList{Msg(1305) + QStringLiteral(" Гонки ") + Msg(460)});
    EXPECT_EQ(cat.games().size(), 2);
    EXPECT_TRUE(log.entries.isEmpty());

    prompter.answers = {true};
    const FormOutcome last = cat.deleteGame(1);
    ASSERT_TRUE(last.changed);
    EXPECT_EQ(last.row, 0); // the deleted game was the last
    EXPECT_EQ(names(), QStringList{QStringLiteral("Гонки")});
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 103);
    EXPECT_EQ(log.entries[0].text, QStringLiteral(" - Танки"));

    EXPECT_FALSE(cat.deleteGame(-1).changed); // no selection: no question
    EXPECT_EQ(prompter.questions.size(), 2);
}

TEST_F(CatalogueFixture, SortByHotKeyAndTheSharedSortState)
{
    for (int key : {0, 12, 1, 0, 5}) {
        Game g = game(QStringLiteral("k%1").arg(cat.games().size()));
        g.GorKlv = uint8_t(key);
        cat.games().append(g);
    }
    auto keys = [this] {
        QList<int> k;
        for (const Game &g : cat.games())
            k << g.GorKlv;
        return k;
    };
    SortState state;
    const qsizetype row = cat.sortByColumn(14, state, 2); // "k2" holds F1
    EXPECT_EQ(keys(), (QList<int>{1, 5, 12, 0, 0}));
    EXPECT_EQ(row, 0);
    EXPECT_FALSE(state.descending);
    cat.sortByColumn(14, state, row);
    EXPECT_EQ(keys(), (QList<int>{0, 0, 12, 5, 1}));
    EXPECT_TRUE(state.descending);
    EXPECT_EQ(changes, 2);

    // a click on another column starts ascending
    cat.games()[0].Name = QStringLiteral("b");
    cat.games()[1].Name = QStringLiteral("A");
    cat.games()[2].Name = QStringLiteral("c");
    cat.games()[3].Name = QStringLiteral("Я");
    cat.games()[4].Name = QStringLiteral("а");
    cat.sortByColumn(1, state, -1); // the first game ("b") stays selected
    EXPECT_EQ(names(), (QStringList{"A", "b", "c", "а", "Я"}));
    EXPECT_FALSE(state.descending);
    // the same column number clicked in the client list flips the direction here too
    state.click(3);
    state.click(3);
    EXPECT_TRUE(state.descending);
    EXPECT_EQ(cat.sortByColumn(99, state, 1), 1); // not a sort column
}

TEST(Catalogue, FolderGameName)
{
    struct Case
    {
        const char *folder;
        const char *name;
    };
    const Case cases[] = {
        {"/games/Race_One/", "Race One"},
        {"/games/race_one", "Race one"},
        {"/games/_tanks_/", "Tanks"},
        {"/games/гонки/", "Гонки"},
        {"C:\\Games\\Need_for_speed\\", "Need for speed"},
        {"/games/.hidden/", ".hidden"},
        {"/", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Catalogue::folderGameName(QString::fromUtf8(c.folder)), QString::fromUtf8(c.name))
            << c.folder;
}

// Makes a real 40-second AVI padded past 2 MB.
bool makeVideo(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("gst-launch-1.0"),
            {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=1000"),
             QStringLiteral("!"), QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
             QStringLiteral("!"), QStringLiteral("avenc_mpeg4"), QStringLiteral("!"),
             QStringLiteral("avimux"), QStringLiteral("!"), QStringLiteral("filesink"),
             QStringLiteral("location=") + path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return false;
    QFile f(path);
    return f.size() >= 2'000'000 || f.resize(2 * 1024 * 1024);
}

TEST_F(CatalogueFixture, FolderSearchFindsRaceOneOnce)
{
    const QString race = file(QStringLiteral("tree/Race_One"));
    ASSERT_TRUE(QDir().mkpath(race + QStringLiteral("/Hidden_Game")));
    touch(race + QStringLiteral("/race.exe"), 6'000'000);
    ASSERT_TRUE(makeVideo(race + QStringLiteral("/intro.avi")));
    EXPECT_EQ(videoLengthSeconds(race + QStringLiteral("/intro.avi")), 40);
    // a folder that yields a game hides its subfolders
    touch(race + QStringLiteral("/Hidden_Game/hidden.exe"), 6'000'000);
    touch(race + QStringLiteral("/Hidden_Game/hidden.avi"), 600'000);

    EXPECT_EQ(cat.searchFolder(file(QStringLiteral("tree"))), 1);
    ASSERT_EQ(cat.games().size(), 1);
    const Game &g = cat.games()[0];
    EXPECT_EQ(g.Name, QStringLiteral("Race One"));
    EXPECT_EQ(g.PutEXE, race + QStringLiteral("/race.exe"));
    EXPECT_EQ(g.PutVideo, race + QStringLiteral("/intro.avi"));
    EXPECT_TRUE(g.Ispolz);
    EXPECT_EQ(g.DT_Dob, kNow);
    EXPECT_EQ(g.VremIgr, 0);
    EXPECT_EQ(g.CenaVrem, 0);
    EXPECT_EQ(g.CenaIgri, 0);
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 101);
    EXPECT_EQ(log.entries[0].text, QStringLiteral(" - Race One"));
    EXPECT_EQ(changes, 1);

    // Race One is known now, so a second search would look into its subfolder
    ASSERT_TRUE(QDir(race + QStringLiteral("/Hidden_Game")).removeRecursively());
    EXPECT_EQ(cat.searchFolder(file(QStringLiteral("tree/"))), 0);
    EXPECT_EQ(cat.games().size(), 1);
    EXPECT_EQ(prompter.clicks, 2);
}

TEST_F(CatalogueFixture, FolderSearchRules)
{
    // folder → (program size, video size, measured seconds); a stub measures
    struct Case
    {
        const char *folder;
        const char *program;
        qint64 programSize;
        qint64 videoSize;
        int seconds;
        bool found;
    };
    const Case cases[] = {
        {"small_program", "p.exe", 5'000'000, 900'000, 40, false},
        {"small_video", "p.exe", 6'000'000, 500'000, 40, false},
        {"short_video", "p.exe", 6'000'000, 900'000, 10, false},
        {"upper_case_exe", "p.EXE", 6'000'000, 900'000, 40, false},
        {"unmeasurable_video", "p.exe", 6'000'000, 900'000, 0, true}, // counts as 30 s
        {"deep/down/eleven_seconds", "p.exe", 6'000'000, 900'000, 11, true},
    };
    QHash<QString, int> seconds;
    for (const Case &c : cases) {
        const QString folder = file(QStringLiteral("tree/") + QString::fromUtf8(c.folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        touch(folder + QLatin1Char('/') + QString::fromUtf8(c.program), c.programSize);
        touch(folder + QStringLiteral("/v.avi"), c.videoSize);
        seconds.insert(folder + QStringLiteral("/v.avi"), c.seconds);
    }
    ASSERT_TRUE(QFile::link(file(QStringLiteral("tree")), file(QStringLiteral("tree/deep/loop"))));
    cat.games().append(game(QStringLiteral("Existing game")));
    const QString existing = file(QStringLiteral("tree/existing_game"));
    ASSERT_TRUE(QDir().mkpath(existing));
    touch(existing + QStringLiteral("/p.exe"), 6'000'000);
    touch(existing + QStringLiteral("/v.avi"), 900'000);

    QStringList measured;
    cat.setVideoMeasure([&](const QString &path) {
        measured << path;
        return seconds.value(path, 40);
    });
    EXPECT_EQ(cat.searchFolder(file(QStringLiteral("tree"))), 2);
    QStringList found = names().mid(1);
    found.sort();
    EXPECT_EQ(found, (QStringList{"Eleven seconds", "Unmeasurable video"}));
    // names already present are skipped before the video is measured
    EXPECT_FALSE(measured.contains(existing + QStringLiteral("/v.avi")));
}

} // namespace
