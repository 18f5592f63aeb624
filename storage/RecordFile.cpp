#include "RecordFile.h"

#include "Lzss.h"
#include "PlainImage.h"

#include <QFile>

namespace recordfile {

QString pathIn(const QString &dataFolder, const QString &fileName)
{
    if (dataFolder.isEmpty() || dataFolder.endsWith(QLatin1Char('/')))
        return dataFolder + fileName;
    return dataFolder + QLatin1Char('/') + fileName;
}

bool hasCurrentTag(const QByteArray &plain)
{
    plain::Reader r(plain);
    return r.tag();
}

ReadResult read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray stream = file.readAll();
    auto decoded = lzss::decompress(stream);
    if (!decoded) {
        result.status = ReadStatus::Damaged;
        return result;
    }
    if (!hasCurrentTag(*decoded)) {
        result.status = ReadStatus::ForeignTag;
        return result;
    }
    result.status = ReadStatus::Ok;
    result.plain = std::move(*decoded);
    return result;
}

WriteStatus write(const QString &path, const QByteArray &plain, platform::FileAccess access)
{
    auto stream = lzss::compress(plain, lzss::kRecordFileLevel);
    if (!stream)
        return WriteStatus::TooLittleData;
    return platform::replaceFileAtomically(path, *stream, access) ? WriteStatus::Ok : WriteStatus::IoError;
}

WriteStatus writeOrEmpty(const QString &path, const QByteArray &plain)
{
    auto stream = lzss::compress(plain, lzss::kRecordFileLevel);
    const QByteArray bytes = stream ? *stream : QByteArray();
    return platform::replaceFileAtomically(path, bytes) ? WriteStatus::Ok : WriteStatus::IoError;
}

} // namespace recordfile
