// The desktop pieces of the uninstaller and the installer: desktop entries, the XDG
// special folders, the data folder choice and the confirmation box.
#include "ConfirmationBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <platform/DataFolder.h>
#include <platform/ShellFolders.h>
#include <platform/ShellLink.h>

using platform::ShellFolder;
using platform::shellFolderPath;

namespace {

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home of its own for the XDG folders.
struct XdgHome : ::testing::Test
{
    QTemporaryDir dir;
    void SetUp() override
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    }
};

} // namespace

TEST(DesktopEntryExec, QuotesAndEscapesAsTheDesktopEntryStandardAsks)
{
    struct Case
    {
        QString program;
        QStringList arguments;
        QString exec;
    };
    const Case cases[] = {
        {QStringLiteral("/opt/vimbo/kiosk"), {}, QStringLiteral("/opt/vimbo/kiosk")},
        {QStringLiteral("/opt/Vimbo 2.17/kiosk"), {}, QStringLiteral("\"/opt/Vimbo 2.17/kiosk\"")},
        {QStringLiteral("xdg-open"),
         {QStringLiteral("/doc/Help $HOME `x` \"q\" \\.md")},
         QStringLiteral("xdg-open \"/doc/Help \\$HOME \\`x\\` \\\"q\\\" \\\\.md\"")},
        {QStringLiteral("/bin/tool"),
         {QStringLiteral("50%"), QString()},
         QStringLiteral("/bin/tool 50%% \"\"")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::desktopEntryExec(c.program, c.arguments), c.exec) << c.exec.toStdString();
}

TEST(ShellLink, WritesAnExecutableDesktopEntry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu/Vimbo 2.17/") +
                                      platform::shellLinkFileName(QStringLiteral("Help Vimbo 2.17")));
    ASSERT_TRUE(platform::createShellLink(path, {QStringLiteral("Help Vimbo 2.17"),
                                                 QStringLiteral("Справка"),
                                                 QStringLiteral("xdg-open"),
                                                 {QStringLiteral("/usr/share/doc/kiosk/README.md")},
                                                 QStringLiteral("/opt/a\\b"),
                                                 QString()}));
    EXPECT_TRUE(path.endsWith(QLatin1String("/Help Vimbo 2.17.desktop")));
    const QStringList lines = fileText(path).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char *line : {"Type=Application", "Name=Help Vimbo 2.17", "Comment=Справка",
                             "Exec=xdg-open /usr/share/doc/kiosk/README.md", "Path=/opt/a\\\\b"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(fileText(path).contains(QLatin1String("Icon=")));
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);
}

TEST_F(XdgHome, SpecialFoldersFollowXdg)
{
    EXPECT_EQ(shellFolderPath(ShellFolder::Programs), dir.filePath(QStringLiteral("data/applications")));
    EXPECT_EQ(shellFolderPath(ShellFolder::Startup), dir.filePath(QStringLiteral("config/autostart")));
    EXPECT_EQ(shellFolderPath(ShellFolder::Desktop), dir.filePath(QStringLiteral("Desktop")));

    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    QFile dirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\nXDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");
    dirs.close();
    EXPECT_EQ(shellFolderPath(ShellFolder::Desktop), dir.filePath(QStringLiteral("Рабочий стол")));
    EXPECT_EQ(shellFolderPath(ShellFolder::Documents), dir.filePath(QStringLiteral("Документы")));
}

TEST_F(XdgHome, DataFolderBesideAHallsOwnExecutableElseInTheHome)
{
    const QString hall = dir.filePath(QStringLiteral("hall"));
    ASSERT_TRUE(QDir().mkpath(hall));
    EXPECT_EQ(platform::chooseDataFolder(hall), hall);

    const QString home = dir.filePath(QStringLiteral("data/kiosk"));
    for (const char *installed : {"/usr/lib/kiosk", "/usr/bin"}) {
        EXPECT_EQ(platform::chooseDataFolder(QString::fromUtf8(installed)), home) << installed;
        EXPECT_EQ(QFile::permissions(home) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }
}

TEST(ConfirmationBox, ErrorIconYesAndNoWithTheFixedTexts)
{
    static int argc = 1;
    static char name[] = "DesktopPiecesTest";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);

    const auto box = uninstall::makeConfirmationBox();
    EXPECT_EQ(box->text(), QStringLiteral("Удалить Vimbo 2.17?") + QString(17, QLatin1Char(' ')));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Внимание "));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
}
