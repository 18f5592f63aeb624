#pragma once

#include "core/Game.h"
#include "storage/RecordFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

/// The plain image of Igri.v17: the tag, a reserved int kept as read, the record
/// count minus one, then the games back to back in catalogue order.
struct CatalogueImage
{
    int32_t reserved = 0; // read from the file and written back unchanged; 0 without a file
    QList<Game> games;    // in catalogue order
};

namespace catalogue {

inline constexpr char kFileName[] = "Igri.v17";

// The smallest encoded record: 14 fields with every text empty.
inline constexpr qsizetype kMinRecordBytes = 1 + 8 + 8 + 4 + 2 + 2 + 2 + 4 + 8 + 4 + 8 + 8 + 2 + 1;

enum class ReadStatus
{
    Ok,        // games read
    Missing,   // the file cannot be opened
    NoSize,    // the stream is too short to hold the plain-image size
    Damaged,   // the stream is corrupt: treated like a foreign tag
    ForeignTag // another version text: no games
};

// Cuts Name and Prim to 199 characters and the two paths to 299, in place.
void cutTexts(Game &game);

} // namespace catalogue

// Reads a plain image. A record whose bytes run out is completed with zeros and
// kept; records that would start past the end are not made up. Hit and KoefZap are
// left at their defaults. Returns false (and leaves `image` untouched) on a foreign tag.
bool parseCatalogueImage(const QByteArray &plain, CatalogueImage &image);

// Cuts every game's texts in place, then builds the plain image.
QByteArray buildCatalogueImage(CatalogueImage &image);

// Reads Igri.v17 at path into image (untouched unless the status is Ok).
catalogue::ReadStatus readCatalogueFile(const QString &path, CatalogueImage &image);

// Writes Igri.v17. An empty catalogue is never written: the file keeps its old
// content and the result is Ok.
recordfile::WriteStatus writeCatalogueFile(const QString &path, CatalogueImage &image);
