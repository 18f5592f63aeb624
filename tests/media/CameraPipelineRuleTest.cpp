// Which pipelines the photo log may run: only those named in kiosk.ini, selected by
// name; a camera name in the settings file is never run as a pipeline, and what the
// list and the captions show carries no password.
#include "core/ProgramClock.h"
#include "db/InstallSettings.h"
#include "db/PhotoLog.h"
#include "media/CameraSource.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

void writeIni(const QString &folder, const QString &text)
{
    QFile ini(folder + QStringLiteral("/kiosk.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ini.write(text.toUtf8());
}

} // namespace

TEST(CameraPipelineRule, StoredNameIsNeverRunAsAPipeline)
{
    QTemporaryDir dir;
    ManualClock clock(45000.5);
    PhotoLog photos(dir.path(), clock);
    // A pipeline with a branch that writes a file, stored as the camera name (the
    // settings page's field is editable): it must not run.
    const QString written = dir.filePath(QStringLiteral("written-by-camera"));
    const QString stored =
        QStringLiteral("gst:videotestsrc num-buffers=5 ! tee name=t ! queue ! filesink location=") + written +
        QStringLiteral(" t. ! queue");
    EXPECT_FALSE(photos.selectCamera(stored));
    EXPECT_FALSE(photos.selectCamera(stored.mid(4)));
    EXPECT_EQ(photos.cameraIndex(), -1);
    EXPECT_FALSE(photos.camera().isOpen());
    EXPECT_FALSE(QFile::exists(written));
    for (const CameraInfo &camera : photos.cameras())
        EXPECT_NE(camera.name, stored);
}

TEST(CameraPipelineRule, KioskIniNamesThePipelines)
{
    QTemporaryDir dir;
    writeIni(dir.path(),
             QStringLiteral(
                 "[database]\nuser=sysdba\n"
                 "[cameras]\n"
                 "Entrance=\"videotestsrc is-live=true pattern=ball ! video/x-raw,width=160,height=120\"\n"
                 "Hall=videotestsrc is-live=true ! video/x-raw,width=160,height=120\n"
                 "Empty=\n"
                 "Door=\"rtspsrc location=rtsp://admin:secret@10.0.0.5/s ! decodebin\"\n"));
    const QList<InstallSettings::CameraPipeline> named = InstallSettings(dir.path()).cameraPipelines();
    struct Row
    {
        const char *name;
        const char *pipeline;
    };
    const Row rows[] = {
        {"Door", "rtspsrc location=rtsp://admin:secret@10.0.0.5/s ! decodebin"},
        {"Entrance", "videotestsrc is-live=true pattern=ball ! video/x-raw,width=160,height=120"},
        // unquoted: the commas of the caps survive
        {"Hall", "videotestsrc is-live=true ! video/x-raw,width=160,height=120"},
    };
    ASSERT_EQ(named.size(), int(std::size(rows))); // "Empty" is left out
    for (int i = 0; i < named.size(); ++i) {
        EXPECT_EQ(named.at(i).name, QString::fromUtf8(rows[i].name));
        EXPECT_EQ(named.at(i).pipeline, QString::fromUtf8(rows[i].pipeline)) << rows[i].name;
    }

    ManualClock clock(45000.5);
    PhotoLog photos(dir.path(), clock);
    const QList<CameraInfo> cameras = photos.cameras();
    const int hall = CameraSource::indexOf(cameras, QStringLiteral("Hall"));
    ASSERT_GE(hall, 0);
    EXPECT_EQ(cameras.at(hall).displayName, QStringLiteral("Hall"));
    ASSERT_TRUE(photos.selectCamera(QStringLiteral("Hall")));
    EXPECT_EQ(photos.cameraIndex(), hall);
    EXPECT_FALSE(photos.camera().grab(3000).isNull());
    EXPECT_TRUE(photos.snapshotOnAction(45000.5));
}

TEST(CameraPipelineRule, ShownNamesAndErrorsCarryNoPassword)
{
    const QList<CameraInfo> named{
        {QStringLiteral("rtsp://admin:secret@cam/s"), QStringLiteral("videotestsrc"), {}}};
    const QList<CameraInfo> cameras = CameraSource::cameras(named);
    const int index = CameraSource::indexOf(cameras, QStringLiteral("rtsp://admin:secret@cam/s"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(cameras.at(index).displayName, QStringLiteral("rtsp://cam/s"));

    // The caption drawn into the photo is the caption of the shown name.
    QImage blank(320, 60, QImage::Format_RGB32);
    blank.fill(Qt::gray);
    EXPECT_EQ(PhotoLog::captioned(blank, 45000.5, 1, QStringLiteral("rtsp://admin:secret@cam/s")),
              PhotoLog::captioned(blank, 45000.5, 1, QStringLiteral("rtsp://cam/s")));
    EXPECT_NE(PhotoLog::captioned(blank, 45000.5, 1, QStringLiteral("rtsp://cam/s")),
              PhotoLog::captioned(blank, 45000.5, 1, QStringLiteral("rtsp://cam/t")));

    CameraSource source;
    EXPECT_FALSE(source.open(QStringLiteral("rtspsrc location=rtsp://admin:secret@cam/s ! nosuchelement")));
    EXPECT_FALSE(source.lastError().isEmpty());
    EXPECT_FALSE(source.lastError().contains(QStringLiteral("secret"))) << source.lastError().toStdString();
}

int main(int argc, char **argv)
{
    // Captions need fonts, which need a GUI application (offscreen platform).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
