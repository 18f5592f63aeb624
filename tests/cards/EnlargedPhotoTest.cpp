// The enlarged photo of a client: its size rule, the photo from the client-photo folder
// or from the database of the private Firebird server (KIOSK_FB_*; fails without it),
// and the window on the offscreen platform.
#include "cards/EnlargedPhoto.h"

#include "FirebirdFixture.h"
#include "cards/ui/EnlargedPhotoWindow.h"
#include "core/ProgramClock.h"
#include "db/Database.h"
#include "support/ScriptedPrompter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

} // namespace

TEST(EnlargedPhotoSize, FollowsTheMainWindowAndKeepsTheProportions)
{
    struct Case
    {
        QSize photo;
        QSize main;
        QSize window;
    } cases[] = {
        {{1920, 1080}, {1280, 1024}, {1230, 742}}, // too wide: 1230 wide, 692 + 50 high
        {{400, 300}, {1280, 1024}, {400, 350}},    // small: its own size, plus the panel
        {{600, 2000}, {1280, 1024}, {277, 974}},   // tall: 924 high, 277.2 wide
        {{3, 2}, {1280, 101}, {2, 51}},            // 1.5 rounds to 2 (halves to even)
        {{5, 2}, {1280, 101}, {2, 51}},            // 2.5 rounds to 2
        {{7, 2}, {1280, 101}, {4, 51}},            // 3.5 rounds to 4
    };
    for (const Case &c : cases)
        EXPECT_EQ(enlargedPhotoWindowSize(c.photo, c.main), c.window)
            << c.photo.width() << "x" << c.photo.height();
}

TEST(EnlargedPhotoFile, BareNamesComeFromTheFotoFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("foto")));
    ASSERT_TRUE(picture(64, 48).save(dir.filePath(QStringLiteral("foto/anna.jpg")), "JPEG"));
    ASSERT_TRUE(picture(32, 32).save(dir.filePath(QStringLiteral("elsewhere.jpg")), "JPEG"));
    QFile junk(dir.filePath(QStringLiteral("foto/junk.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    struct Case
    {
        QString file;
        QSize size; // 0 x 0: no picture
    } cases[] = {{QStringLiteral("anna.jpg"), {64, 48}},
                 {dir.filePath(QStringLiteral("elsewhere.jpg")), {32, 32}},
                 {QStringLiteral("missing.jpg"), {0, 0}},
                 {QStringLiteral("junk.jpg"), {0, 0}},
                 {QString(), {0, 0}}};
    for (const Case &c : cases) {
        const QImage image = loadEnlargedPhoto(PhotoSource{2, 0, c.file}, nullptr, true, dir.path());
        EXPECT_EQ(image.size(), c.size) << c.file.toStdString();
    }
}

TEST(EnlargedPhotoDatabase, ServerModeReadsTheClientTable)
{
    FirebirdServer server;
    if (!FirebirdServer::fromEnvironment(&server))
        FAIL() << "KIOSK_FB_HOST is not set: no Firebird server (run scripts/test.sh)";
    QString error;
    const QString path =
        server.createDatabase(QStringLiteral("photo_%1.fdb").arg(QCoreApplication::applicationPid()), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture(80, 60).save(&buffer, "JPEG");
    ASSERT_TRUE(server.runSql(path, QStringLiteral("INSERT INTO KLSKID (ID, KOD, FOTOB, ID_ZAVED) VALUES "
                                                   "(5, '5555', x'%1', 1);")
                                        .arg(QString::fromLatin1(jpeg.toHex()))));
    {
        ScriptedPrompter prompter;
        ManualClock clock(46091.5);
        Database db(prompter, clock);
        db.setCredentials(server.user, server.password);
        DbSettings s;
        s.mode = DatabaseMode::Server;
        s.serverAddress = server.host;
        s.port = server.port;
        s.databaseFile = path;
        s.establishmentId = 1;
        db.setSettings(s);
        ASSERT_EQ(db.connectAtStart(), Database::Outcome::Continue) << db.lastError().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("foto")));
        ASSERT_TRUE(picture(10, 10).save(dir.filePath(QStringLiteral("foto/five.jpg")), "JPEG"));
        const PhotoSource five{2, 5, QStringLiteral("five.jpg")};
        EXPECT_EQ(loadEnlargedPhoto(five, &db, true, dir.path()).size(), QSize(80, 60))
            << "from the database";
        EXPECT_EQ(loadEnlargedPhoto(five, &db, false, dir.path()).size(), QSize(10, 10))
            << "photos not kept in the database: the file";
        EXPECT_TRUE(
            loadEnlargedPhoto(PhotoSource{2, 6, QStringLiteral("five.jpg")}, &db, true, dir.path()).isNull())
            << "no row: no picture, the file is not asked";
        EXPECT_TRUE(loadEnlargedPhoto(PhotoSource{7, 5, QString()}, &db, true, dir.path()).isNull())
            << "a kind without a table here";
    }
    EXPECT_TRUE(server.dropDatabase(path));
}

TEST(EnlargedPhotoWindow, SizedForTheMainWindowWithThePictureAboveItsPanel)
{
    ScriptedPrompter prompter;
    QWidget main;
    main.resize(1280, 1024);
    QPointer<EnlargedPhotoWindow> window =
        EnlargedPhotoWindow::showPhoto(QStringLiteral("Анна"), picture(1920, 1080), prompter, &main);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->objectName(), QStringLiteral("TAForm61"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Анна"));
    EXPECT_EQ(window->size(), QSize(1230, 742));
    EXPECT_EQ(window->picture()->geometry(), QRect(0, 0, 1230, 722));
    EXPECT_EQ(window->picture()->pixmap().width(), 1230);
    EXPECT_NEAR(window->picture()->pixmap().height(), 692, 1) << "proportions kept";
    EXPECT_EQ(prompter.clicks, 1);
    window->close();

    // A photo that could not be read: nothing opens.
    EXPECT_EQ(EnlargedPhotoWindow::showPhoto(QStringLiteral("Анна"), QImage(), prompter, &main), nullptr);
    EXPECT_EQ(prompter.clicks, 2);
}
