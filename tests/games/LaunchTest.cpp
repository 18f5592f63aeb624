#include "core/Helpers.h"
#include "platform/GameLaunch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class LaunchTest : public testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &content, bool executable)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        QFile::setPermissions(path, p);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(LaunchTest, WhichGameFilesStartAsPrograms)
{
    QFile::copy(QStringLiteral(KIOSK_TEST_GAME), m_dir.filePath(QStringLiteral("Race")));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("Race")), QFile::ReadOwner | QFile::ExeOwner);
    QFile::link(m_dir.filePath(QStringLiteral("Race")), m_dir.filePath(QStringLiteral("Race link")));
    write(QStringLiteral("Race.AppImage"),
          QByteArrayLiteral("\x7f"
                            "ELF\x02\x01\x01"),
          true);
    write(QStringLiteral("start.sh"), QByteArrayLiteral("#!/bin/sh\nexit 0\n"), true);
    write(QStringLiteral("not marked.sh"), QByteArrayLiteral("#!/bin/sh\nexit 0\n"), false);
    // on a folder shared with Windows every file carries the executable mark
    write(QStringLiteral("manual.pdf"), QByteArrayLiteral("%PDF-1.4\n"), true);
    write(QStringLiteral("Race.desktop"), QByteArrayLiteral("[Desktop Entry]\nExec=race\n"), false);
    write(QStringLiteral("Race.exe"), QByteArrayLiteral("MZ"), false);
    QDir(m_dir.path()).mkdir(QStringLiteral("folder"));

    struct Case
    {
        QString path;
        GameFileKind kind;
    };
    const QString d = m_dir.path() + QLatin1Char('/');
    const Case cases[] = {
        {d + "Race", GameFileKind::Program},
        {" '" + d + "Race' \t", GameFileKind::Program}, // cleaned first
        {d + "Race link", GameFileKind::Program},
        {d + "Race.AppImage", GameFileKind::Program},
        {d + "start.sh", GameFileKind::Program},
        {d + "not marked.sh", GameFileKind::Document},
        {d + "manual.pdf", GameFileKind::Document},
        {d + "folder", GameFileKind::Document},
        {d + "Race.desktop", GameFileKind::DesktopEntry},
        {d + "Race.exe", GameFileKind::WindowsProgram},
        {"/games/RACE.EXE", GameFileKind::WindowsProgram}, // missing, still a program
        {"/games/run.Bat", GameFileKind::WindowsProgram},
        {"/games/old.com", GameFileKind::WindowsProgram},
        {"/games/missing", GameFileKind::Program},
        {"/games/missing.x86_64", GameFileKind::Program},
        {"/games/readme.txt", GameFileKind::Document},
        {"/games/race.exe.txt", GameFileKind::Document},
        {"https://example.org/game", GameFileKind::Document},
        {"", GameFileKind::Document},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(gameFileKind(c.path), c.kind) << c.path.toStdString();
        EXPECT_EQ(hasLaunchableExtension(c.path), c.kind != GameFileKind::Document) << c.path.toStdString();
    }
}

TEST_F(LaunchTest, ExecLineSplitsWithoutAShellAndDropsFieldCodes)
{
    struct Case
    {
        QString exec;
        QStringList words;
    };
    const Case cases[] = {
        {"race", {"race"}},
        {"\"/opt/My Game/run\" %U --fullscreen", {"/opt/My Game/run", "--fullscreen"}},
        {"race --file=%f   --level 2", {"race", "--file=", "--level", "2"}},
        {"race 100%%", {"race", "100%"}},
        {"env LANG=C race %F %i %c %k %u %d %D %n %N %v %m", {"env", "LANG=C", "race"}},
        {"\"quoted \\\"word\\\" \\$HOME \\\\ \\`x\\`\"", {"quoted \"word\" $HOME \\ `x`"}},
        {"race \"\" end", {"race", "", "end"}},
        {"race; rm -rf ~", {"race;", "rm", "-rf", "~"}}, // no shell ever sees it
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::splitExecLine(c.exec), c.words) << c.exec.toStdString();
}

TEST_F(LaunchTest, DesktopEntryCommand)
{
    const QString entry = write(QStringLiteral("Race.desktop"),
                                "# a comment\n"
                                "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Race\n"
                                "Exec=/opt/race/bin/race\\sgame --windowed %U\n"
                                "Path=/opt/race\n"
                                "[Desktop Action Safe]\n"
                                "Exec=/opt/race/bin/safe\n"
                                "Path=/tmp\n",
                                false);
    const std::optional<platform::LaunchCommand> command = platform::desktopEntryCommand(entry);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->program, QStringLiteral("/opt/race/bin/race"));
    EXPECT_EQ(command->arguments, QStringList({"game", "--windowed"}));
    EXPECT_EQ(command->workingFolder, QStringLiteral("/opt/race"));

    const QString noPath = write(QStringLiteral("Fly.desktop"), "[Desktop Entry]\nExec=fly\n", false);
    const std::optional<platform::LaunchCommand> inOwnFolder = platform::desktopEntryCommand(noPath);
    ASSERT_TRUE(inOwnFolder);
    EXPECT_EQ(inOwnFolder->program, QStringLiteral("fly"));
    EXPECT_EQ(inOwnFolder->workingFolder, m_dir.path());

    EXPECT_FALSE(platform::desktopEntryCommand(
        write(QStringLiteral("Link.desktop"), "[Desktop Entry]\nType=Link\nURL=https://x\n", false)));
    EXPECT_FALSE(platform::desktopEntryCommand(m_dir.filePath(QStringLiteral("missing.desktop"))));
}

TEST_F(LaunchTest, WindowsProgramsRunThroughWine)
{
    const QString loader = write(QStringLiteral("wine"), "#!/bin/sh\n", true);
    qputenv("WINELOADER", QFile::encodeName(loader));
    EXPECT_EQ(platform::windowsProgramLoader(), loader);
    const std::optional<platform::LaunchCommand> exe =
        platform::windowsProgramCommand("/games/race/Race.exe");
    ASSERT_TRUE(exe);
    EXPECT_EQ(exe->program, loader);
    EXPECT_EQ(exe->arguments, QStringList({"/games/race/Race.exe"}));
    EXPECT_EQ(exe->workingFolder, QStringLiteral("/games/race"));
    const std::optional<platform::LaunchCommand> bat = platform::windowsProgramCommand("/games/race/run.BAT");
    ASSERT_TRUE(bat);
    EXPECT_EQ(bat->arguments, QStringList({"cmd", "/c", "/games/race/run.BAT"}));

    qputenv("WINELOADER", QFile::encodeName(m_dir.filePath(QStringLiteral("none"))));
    EXPECT_TRUE(platform::windowsProgramLoader().isEmpty());
    EXPECT_FALSE(platform::windowsProgramCommand("/games/race/Race.exe"));
    qunsetenv("WINELOADER");
    // Debian's wine64 package, which the install script adds
    EXPECT_FALSE(platform::windowsProgramLoader().isEmpty()) << "Wine is not installed";
}

} // namespace
