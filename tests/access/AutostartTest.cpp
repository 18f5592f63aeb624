#include "platform/LockdownAutostart.h"
#include "platform/ShellFolders.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AutostartTest, TickingCreatesTheEntryAndUntickingRemovesIt)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const platform::AutostartEntry entry{platform::shellFolderPath(platform::ShellFolder::Startup),
                                         QStringLiteral("/opt/kiosk/kiosk"), QStringLiteral("/srv/hall")};
    const QString path = home.filePath(QStringLiteral("autostart/Vimbo 2.17.desktop"));
    ASSERT_EQ(platform::autostartFilePath(entry.folder), path);

    ASSERT_TRUE(platform::updateAutostart(entry, true)); // the folder is created
    QSettings desktop(path, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("/opt/kiosk/kiosk"));
    EXPECT_EQ(desktop.value(QStringLiteral("Path")).toString(), QStringLiteral("/srv/hall"));
    EXPECT_EQ(desktop.value(QStringLiteral("Comment")).toString(), QStringLiteral("Vimbo 2.17"));

    ASSERT_TRUE(platform::updateAutostart(entry, false));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(platform::updateAutostart(entry, false)); // nothing to remove is no failure
}

} // namespace
