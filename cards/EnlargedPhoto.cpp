#include "cards/EnlargedPhoto.h"

#include "db/Database.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// The photo tables by kind; only the client table exists in the hall's database.
QString photoTable(int kind)
{
    return kind == 2 ? QStringLiteral("KLSKID") : QString();
}

int roundHalfEven(double v)
{
    return int(std::nearbyint(v)); // the default rounding mode: to nearest, halves to even
}

} // namespace

QImage loadEnlargedPhoto(const PhotoSource &source, Database *database, bool photosFromDatabase,
                         const QString &workingFolder)
{
    if (database && database->isServerMode() && photosFromDatabase && source.id > 0) {
        const QString table = photoTable(source.kind);
        if (table.isEmpty())
            return {};
        const Result<QByteArray> bytes = database->photoFromTable(table, source.id);
        return bytes ? QImage::fromData(*bytes, "JPEG") : QImage();
    }
    if (source.fileName.isEmpty())
        return {};
    QString path = source.fileName;
    if (QFileInfo(path).fileName() == path) // a bare name: the photo folder
        path = QDir(workingFolder)
                   .filePath(QLatin1String(settingsfile::kPhotoFolderName) + QLatin1Char('/') + path);
    else if (QFileInfo(path).isRelative())
        path = QDir(workingFolder).filePath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image;
    image.loadFromData(file.readAll()); // a JPEG as a rule; any picture Qt reads will do
    return image;
}

QSize enlargedPhotoWindowSize(QSize picture, QSize mainWindow)
{
    const double pw = picture.width();
    const double ph = picture.height();
    if (pw <= 0 || ph <= 0)
        return {};
    const int a = std::min(mainWindow.height() - 100, picture.height());
    int height = a + 50;
    int width = roundHalfEven(pw / (ph / a));
    if (picture.width() > mainWindow.width() - 50) {
        width = mainWindow.width() - 50;
        const int scaled = roundHalfEven(ph / (pw / width));
        const int b = std::min(mainWindow.height() - 100, scaled);
        height = b + 50;
        width = roundHalfEven(pw / (ph / b));
    }
    return QSize(width, height);
}
