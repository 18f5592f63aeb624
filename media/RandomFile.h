#pragma once

#include <QString>

class QRandomGenerator;

namespace media {

// A random file of the folder matching mask (letter case ignored, as on the hall's
// original system), drawn among the matching entries in the file system's order; an
// empty folder name means the working folder. Empty when nothing matches or the
// folder does not exist.
QString pickRandomFile(const QString &folder, const QString &mask, QRandomGenerator &random);
QString pickRandomFile(const QString &folder, const QString &mask);

} // namespace media
