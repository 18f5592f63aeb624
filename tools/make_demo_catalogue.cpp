// Writes the demo hall's data: Igri.v17 with eight demo games (some NEW, some HIT,
// some with hot keys and prices), the background picture fon.jpg and the icons
// new.png and hit.png, all drawn here.
// Usage: make_demo_catalogue FOLDER   (FOLDER/video/*.avi|mp4 and the programs and
// scripts in FOLDER/games are made by scripts/make-demo-hall.sh)
#include "core/DateTime.h"
#include "games/CatalogueFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

struct DemoGame
{
    const char *name;
    const char *program; // under games/: a native program or a shell script
    const char *video;   // under video/
    int ageDays;         // NEW when below the 30-day limit
    int launches;        // the rating follows launches per thousand days: HIT for the top
    int playSeconds;     // VremIgr
    double timePrice;    // CenaVrem
    double gamePrice;    // CenaIgri
    const char *note;    // Prim
    int hotKey;          // GorKlv: 0 none, 1..12
};

constexpr DemoGame kGames[] = {
    {"Star Racer", "star_racer", "star_racer.avi", 200, 900, 600, 100, 0, "Гонки на выживание", 1},
    {"Ball Mania", "ball_mania.sh", "ball_mania.mp4", 3, 10, 0, 0, 50, "", 2},
    {"Snow Storm", "snow_storm", "snow_storm.avi", 150, 600, 300, 60, 40, "Для двоих", 0},
    {"Color Bars", "color_bars", "color_bars.mp4", 5, 0, 900, 150, 0, "Новинка", 3},
    {"Tall Tower", "tall_tower.sh", "tall_tower.avi", 300, 20, 0, 0, 30, "", 0},
    {"Circle Zone", "circle_zone", "circle_zone.mp4", 120, 400, 1200, 200, 80, "Лучшая игра месяца", 4},
    {"Checker Run", "checker_run.sh", "checker_run.avi", 400, 5, 600, 90, 0, "", 0},
    {"Night Drive", "night_drive", "night_drive.mp4", 10, 2, 0, 0, 0, "Бесплатно", 0},
};

QImage background()
{
    QImage img(1280, 1024, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(10, 20, 60));
    g.setColorAt(1, QColor(70, 10, 80));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) { // soft circles
        const int r = 30 + (i * 37) % 120;
        p.setBrush(QColor(255, 255, 255, 12 + (i * 7) % 20));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint((i * 211) % img.width(), (i * 389) % img.height()), r, r);
    }
    return img;
}

QImage badge(const QString &text, QColor fill)
{
    QImage img(96, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 92, 44), 12, 12);
    p.fillPath(path, fill);
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(path);
    QFont f;
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, text);
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing only, no display needed
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_catalogue FOLDER\n");
        return 2;
    }
    const QDir folder(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    const double now = datetime::fromQDateTime(QDateTime::currentDateTime());

    CatalogueImage image;
    for (const DemoGame &d : kGames) {
        Game g;
        g.Ispolz = true;
        g.DT_Dob = now - d.ageDays;
        g.KolZap = d.launches;
        g.DT_PosIgr = d.launches > 0 ? now - 1 : 0;
        g.Name = QString::fromUtf8(d.name);
        g.PutEXE = folder.filePath(QStringLiteral("games/") + QLatin1String(d.program));
        g.PutVideo = folder.filePath(QStringLiteral("video/") + QLatin1String(d.video));
        g.VremIgr = d.playSeconds;
        g.CenaVrem = d.timePrice;
        g.CenaIgri = d.gamePrice;
        g.Prim = QString::fromUtf8(d.note);
        g.GorKlv = uint8_t(d.hotKey);
        if (!QFileInfo(g.PutVideo).isFile())
            std::fprintf(stderr, "warning: %s is missing; the game will be switched off at load\n",
                         qPrintable(g.PutVideo));
        image.games.append(g);
    }
    if (writeCatalogueFile(folder.filePath(QLatin1String(catalogue::kFileName)), image) !=
        recordfile::WriteStatus::Ok) {
        std::fprintf(stderr, "cannot write %s\n", catalogue::kFileName);
        return 1;
    }
    const bool pictures =
        background().save(folder.filePath(QStringLiteral("fon.jpg")), "JPG", 85) &&
        badge(QStringLiteral("NEW"), QColor(20, 160, 40)).save(folder.filePath(QStringLiteral("new.png"))) &&
        badge(QStringLiteral("HIT"), QColor(210, 30, 30)).save(folder.filePath(QStringLiteral("hit.png")));
    if (!pictures) {
        std::fprintf(stderr, "cannot write the pictures\n");
        return 1;
    }
    std::printf("%lld games written to %s\n", static_cast<long long>(image.games.size()),
                qPrintable(folder.filePath(QLatin1String(catalogue::kFileName))));
    return 0;
}
