#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class Database;

/// Where the enlarged photo comes from: a row of a photo table of the shared database
/// (kind 2: the client cards, KLSKID) and a file.
struct PhotoSource
{
    int kind = 2;     // 2: a client
    qint32 id = 0;    // the row's ID in the database; 0: none
    QString fileName; // the photo file; a bare name is looked for in the folder "foto"
};

// The photo to show: from the database when photos are kept there (server mode) and
// the ID is above 0 (any error leaves it empty), otherwise from the file when it can be
// read. A null image when there is none.
QImage loadEnlargedPhoto(const PhotoSource &source, Database *database, bool photosFromDatabase,
                         const QString &workingFolder);

// The enlarged-photo window's size for a picture on a main window of the given size:
// no higher than the main window less 100 pixels (plus 50 for the window's bottom
// panel), no wider than the main window less 50, proportions kept. Rounding to nearest,
// halves to even.
QSize enlargedPhotoWindowSize(QSize picture, QSize mainWindow);
