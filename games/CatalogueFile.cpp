#include "CatalogueFile.h"

#include "storage/Lzss.h"
#include "storage/PlainImage.h"

#include <QFile>

namespace catalogue {

void cutTexts(Game &game)
{
    plain::cutInPlace(game.Name, igri::kMaxName);
    plain::cutInPlace(game.PutEXE, igri::kMaxPath);
    plain::cutInPlace(game.PutVideo, igri::kMaxPath);
    plain::cutInPlace(game.Prim, igri::kMaxPrim);
}

} // namespace catalogue

namespace {

Game readRecord(plain::Reader &r)
{
    // Fields past the end of the image read as zero or empty: the record is
    // completed with zero bytes.
    Game g;
    g.Ispolz = r.flag();
    g.DT_Dob = r.dbl();
    g.DT_PosIgr = r.dbl();
    g.KolZap = r.int32();
    g.Name = r.text();
    g.PutEXE = r.text();
    g.PutVideo = r.text();
    g.VremIgr = r.int32();
    g.CenaVrem = r.dbl();
    g.VremZad = r.int32();
    g.CenaIgri = r.dbl();
    g.Oplach = r.dbl();
    g.Prim = r.text();
    g.GorKlv = r.byte();
    return g;
}

void writeRecord(plain::Writer &w, const Game &g)
{
    w.flag(g.Ispolz);
    w.dbl(g.DT_Dob);
    w.dbl(g.DT_PosIgr);
    w.int32(g.KolZap);
    w.text(g.Name, igri::kMaxName);
    w.text(g.PutEXE, igri::kMaxPath);
    w.text(g.PutVideo, igri::kMaxPath);
    w.int32(g.VremIgr);
    w.dbl(g.CenaVrem);
    w.int32(g.VremZad);
    w.dbl(g.CenaIgri);
    w.dbl(g.Oplach);
    w.text(g.Prim, igri::kMaxPrim);
    w.byte(g.GorKlv);
}

// Worst case of one record: every text at its maximum (4 bytes per character).
constexpr qsizetype kMaxRecordBytes =
    catalogue::kMinRecordBytes + 4 * (igri::kMaxName + 2 * igri::kMaxPath + igri::kMaxPrim);

} // namespace

bool parseCatalogueImage(const QByteArray &plain, CatalogueImage &image)
{
    plain::Reader r(plain);
    if (!r.tag())
        return false;
    CatalogueImage parsed;
    parsed.reserved = r.int32();
    // A negative count reads no record. Every record present has at least one byte,
    // so the loop ends with the image whatever count the file claims.
    const int64_t count = int64_t(r.int32()) + 1;
    for (int64_t i = 0; i < count && !r.atEnd(); ++i)
        parsed.games.append(readRecord(r));
    image = std::move(parsed);
    return true;
}

QByteArray buildCatalogueImage(CatalogueImage &image)
{
    // Sized from the texts as cut, so even a game with every text at its maximum
    // fits (a fixed 4000 bytes per game would not).
    plain::Writer w(7 + 8 + image.games.size() * kMaxRecordBytes);
    w.tag();
    w.int32(image.reserved);
    w.int32(int32_t(image.games.size()) - 1);
    for (Game &g : image.games) {
        catalogue::cutTexts(g);
        writeRecord(w, g);
    }
    return w.take();
}

catalogue::ReadStatus readCatalogueFile(const QString &path, CatalogueImage &image)
{
    using catalogue::ReadStatus;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadStatus::Missing;
    // A catalogue of the largest games list is a few megabytes; more is not read.
    constexpr qint64 kMaxFileSize = qint64(64) << 20;
    if (file.size() > kMaxFileSize)
        return ReadStatus::Damaged;
    const QByteArray stream = file.readAll();
    file.close();
    uint32_t plainSize = 0;
    HS_LZSS_Uncompress decoder;
    if (decoder.GetUncompressedSize(reinterpret_cast<const uint8_t *>(stream.constData()),
                                    uint32_t(stream.size()), plainSize) != 0)
        return ReadStatus::NoSize;
    const auto decoded = lzss::decompress(stream);
    if (!decoded)
        return ReadStatus::Damaged;
    if (!parseCatalogueImage(*decoded, image))
        return ReadStatus::ForeignTag;
    return ReadStatus::Ok;
}

recordfile::WriteStatus writeCatalogueFile(const QString &path, CatalogueImage &image)
{
    if (image.games.isEmpty())
        return recordfile::WriteStatus::Ok;
    return recordfile::write(path, buildCatalogueImage(image));
}
