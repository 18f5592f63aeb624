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
    // No record file of a hall comes near this; a larger one is not read into memory.
    constexpr qint64 kMaxFileSize = qint64(256) << 20;
    if (file.size() > kMaxFileSize) {
        result.status = ReadStatus::Damaged;
        return result;
    }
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

QByteArray literalStream(const QByteArray &plain)
{
    QByteArray out;
    out.reserve(10 + plain.size() * 9 / 8 + 8);
    uint64_t acc = 0;
    int pending = 0;
    auto put = [&](uint32_t value, int bits) {
        acc = (acc << bits) | (value & ((1u << bits) - 1));
        pending += bits;
        while (pending >= 16) { // whole 16-bit words, high byte first
            pending -= 16;
            const uint32_t word = uint32_t(acc >> pending) & 0xffff;
            out.append(char(word >> 8));
            out.append(char(word & 0xff));
        }
    };
    for (char c : QByteArrayView("LZSS"))
        put(uint8_t(c), 8);
    const uint32_t size = uint32_t(plain.size());
    put(size >> 16, 16);
    put(size & 0xffff, 16);
    put(14, 8);
    put(4, 8);
    for (char c : plain) {
        put(0, 1);
        put(uint8_t(c), 8);
    }
    put(0, 16);
    // Final flush: the pending bits at the top of four bytes.
    const uint32_t last = pending ? uint32_t(acc << (32 - pending)) : 0;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((last >> shift) & 0xff));
    return out;
}

WriteStatus writeKeepingContent(const QString &path, const QByteArray &plain, platform::FileAccess access)
{
    auto stream = lzss::compress(plain, lzss::kRecordFileLevel);
    const QByteArray bytes = stream ? *stream : literalStream(plain);
    return platform::replaceFileAtomically(path, bytes, access) ? WriteStatus::Ok : WriteStatus::IoError;
}

WriteStatus writeOrEmpty(const QString &path, const QByteArray &plain)
{
    auto stream = lzss::compress(plain, lzss::kRecordFileLevel);
    const QByteArray bytes = stream ? *stream : QByteArray();
    return platform::replaceFileAtomically(path, bytes) ? WriteStatus::Ok : WriteStatus::IoError;
}

} // namespace recordfile
