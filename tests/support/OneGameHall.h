#pragma once

#include "core/Game.h"
#include "games/CatalogueFile.h"
#include "storage/RecordFile.h"

#include <QDir>
#include <QFile>

/// Writes the catalogue of a one-game hall into `folder`: "Гонки", a shell script that
/// plays for half a minute as its program, a preview file, and `price` for ten minutes
/// of play. False when a file cannot be written.
inline bool writeOneGameHall(const QString &folder, double price, double addedAt)
{
    const QDir dir(folder);
    QFile script(dir.filePath(QStringLiteral("race.sh")));
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nsleep 30\n") < 0)
        return false;
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile video(dir.filePath(QStringLiteral("race.avi")));
    if (!video.open(QIODevice::WriteOnly))
        return false;
    video.close();

    CatalogueImage image;
    Game g;
    g.Name = QStringLiteral("Гонки");
    g.PutEXE = script.fileName();
    g.PutVideo = video.fileName();
    g.VremIgr = 600;
    g.CenaVrem = price;
    g.DT_Dob = addedAt;
    image.games.append(g);
    return writeCatalogueFile(dir.filePath(QStringLiteral("Igri.v17")), image) == recordfile::WriteStatus::Ok;
}

/// Makes `game` play a program of this test process's own name in `folder` that sleeps
/// for half a minute: a play is also known by its program's name, and other tests play
/// the one-game hall at the same time. False when it cannot be written.
inline bool giveOwnProgram(Game &game, const QString &folder, qint64 pid)
{
    QFile own(QDir(folder).filePath(QStringLiteral("race-%1.sh").arg(pid)));
    if (!own.open(QIODevice::WriteOnly) || own.write("#!/bin/sh\nexec sleep 30\n") < 0)
        return false;
    own.close();
    own.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    game.PutEXE = own.fileName();
    return true;
}
