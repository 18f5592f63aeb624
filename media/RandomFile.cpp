#include "media/RandomFile.h"

#include <QDir>
#include <QRandomGenerator>

namespace media {

QString pickRandomFile(const QString &folder, const QString &mask, QRandomGenerator &random)
{
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    if (!dir.exists())
        return {};
    const QStringList names = dir.entryList({mask}, QDir::Files | QDir::Readable, QDir::Unsorted);
    if (names.isEmpty())
        return {};
    return dir.filePath(names.at(int(random.bounded(qsizetype(names.size())))));
}

QString pickRandomFile(const QString &folder, const QString &mask)
{
    return pickRandomFile(folder, mask, *QRandomGenerator::global());
}

} // namespace media
