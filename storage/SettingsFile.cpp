#include "SettingsFile.h"

#include "PlainImage.h"
#include "SettingsFields.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int32_t kMaxReceiptNumber = 999999;

/// Reads fields through plain::Reader; a short image makes ok() false.
class ImageReader
{
public:
    explicit ImageReader(const QByteArray &image) : m_reader(image) {}

    bool tag() { return m_reader.tag(); }
    bool ok() const { return m_reader.ok(); }

    void flag(const char *, bool &v) { v = m_reader.flag(); }
    void byte(const char *, uint8_t &v) { v = m_reader.byte(); }
    void int32(const char *, int32_t &v) { v = m_reader.int32(); }
    void dbl(const char *, double &v) { v = m_reader.dbl(); }
    void text(const char *, QString &v, int) { v = m_reader.text(); }

    template <std::size_t N> void ints(const char *, std::array<int32_t, N> &values)
    {
        for (auto &v : values)
            v = m_reader.int32();
    }

    template <class T, class Visit> void record(const char *, T &value, Visit visit) { visit(*this, value); }

    template <class T, class Visit> void list(const char *, QList<T> &items, int minRecordBytes, Visit visit)
    {
        items.clear();
        const int32_t last = m_reader.int32();
        if (!m_reader.ok() || last < 0)
            return; // -1 means none; lower counts have no records either
        const qint64 count = qint64(last) + 1;
        // A count the remaining bytes cannot hold is damage; refuse before allocating.
        if (count > m_reader.remaining() / minRecordBytes) {
            m_reader.skip(m_reader.remaining() + 1);
            return;
        }
        items.reserve(count);
        for (qint64 i = 0; i < count && m_reader.ok(); ++i) {
            T item{};
            visit(*this, item);
            items.append(std::move(item));
        }
    }

    void reservedText(int) { m_reader.skipText(); }

    void reservedBlock()
    {
        m_reader.skip(10 * 8); // 184: doubles
        m_reader.skip(9);      // 185: bytes
        m_reader.skip(7 * 4);  // 186: ints
        for (int i = 0; i < 6; ++i)
            m_reader.skipText(); // 187: texts
    }

private:
    plain::Reader m_reader;
};

/// Writes fields through plain::Writer, cutting each text in the program's copy first.
class ImageWriter
{
public:
    explicit ImageWriter(plain::Writer &writer) : m_writer(writer) {}

    void flag(const char *, bool &v) { m_writer.flag(v); }
    void byte(const char *, uint8_t &v) { m_writer.byte(v); }
    void int32(const char *, int32_t &v) { m_writer.int32(v); }
    void dbl(const char *, double &v) { m_writer.dbl(v); }

    void text(const char *, QString &v, int maxChars)
    {
        plain::cutInPlace(v, maxChars);
        m_writer.text(v, maxChars);
    }

    template <std::size_t N> void ints(const char *, std::array<int32_t, N> &values)
    {
        for (auto v : values)
            m_writer.int32(v);
    }

    template <class T, class Visit> void record(const char *, T &value, Visit visit) { visit(*this, value); }

    template <class T, class Visit> void list(const char *, QList<T> &items, int, Visit visit)
    {
        m_writer.int32(int32_t(items.size()) - 1);
        for (T &item : items)
            visit(*this, item);
    }

    void reservedText(int maxChars) { m_writer.text(QString(), maxChars); }

    void reservedBlock()
    {
        for (int i = 0; i < 10; ++i)
            m_writer.dbl(0); // 184
        for (int i = 0; i < 9; ++i)
            m_writer.byte(0); // 185
        for (int i = 0; i < 7; ++i)
            m_writer.int32(0); // 186
        const QString version = QString::fromLatin1(plain::kVersionTag);
        for (int i = 0; i < 6; ++i)
            m_writer.text(version, int(version.size())); // 187
    }

private:
    plain::Writer &m_writer;
};

void applyReadBounds(SettingsData &s, QSize screen)
{
    if (!s.CheckBox_IsPanelUprvl)
        s.panelRolledUp = false;
    if (!s.CheckBox_IspSensor)
        s.CheckBox_Kursor = true; // without a touch screen the cursor is always used
    for (FontRecord *font : {&s.font1, &s.font2}) {
        if (font->Si < 10)
            font->Si = 10;
        if (font->Pi != 1 && font->Pi != 2 && font->Pi != 4)
            font->Pi = 1;
    }
    if (s.windowLeft > 1200)
        s.windowLeft = 0;
    if (s.windowTop > 800)
        s.windowTop = 0;
    if (s.SpinEdit_NomCheta < 1 || s.SpinEdit_NomCheta > kMaxReceiptNumber)
        s.SpinEdit_NomCheta = 1;
    if (s.TrackEdit_FotoLogChustv < 100)
        s.TrackEdit_FotoLogChustv = 1500;

    // The on-screen keyboard must stay on the screen; without a screen size only the
    // lower bounds can be checked.
    const bool known = screen.width() > 0 && screen.height() > 0;
    if (s.keyboardTop < 0 || (known && s.keyboardTop > screen.height() - 100))
        s.keyboardTop = 0;
    if (s.keyboardLeft < 0 || (known && s.keyboardLeft > screen.width() - 100))
        s.keyboardLeft = 0;
    if (s.keyboardHeight < 350 || (known && s.keyboardHeight > screen.height()))
        s.keyboardHeight = 350;
    if (s.keyboardWidth < 700 || (known && s.keyboardWidth > screen.width()))
        s.keyboardWidth = 700;
}

bool hasFolderPart(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// A bare template name is looked up in the data folder; a template that does not
// exist is forgotten, so the report designed into the program is used.
void resolveTemplate(QString &name, const QString &dataFolder)
{
    if (name.isEmpty())
        return;
    const QString path = hasFolderPart(name) ? name : recordfile::pathIn(dataFolder, name);
    name = QFileInfo(path).isFile() ? path : QString();
}

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString SettingsLoadContext::photoFolder() const
{
    return recordfile::pathIn(dataFolder, QString::fromLatin1(settingsfile::kPhotoFolderName));
}

bool parseSettingsImage(const QByteArray &plain, SettingsData &data, QSize screen)
{
    SettingsData parsed;
    ImageReader reader(plain);
    if (!reader.tag())
        return false;
    settingsfile::visitSettingsFields(reader, parsed);
    // The trailer tag after the last administrator is neither checked nor required.
    if (!reader.ok())
        return false;
    applyReadBounds(parsed, screen);
    data = std::move(parsed);
    return true;
}

QByteArray buildSettingsImage(SettingsData &data)
{
    for (FontRecord *font : {&data.font1, &data.font2}) {
        if (font->He < 10)
            font->He = 10;
    }
    // Generous: the fixed fields take about 6 KB at their longest texts; the buffer
    // grows anyway.
    const qsizetype reserve =
        16384 + data.ladder.size() * 16 + data.clients.size() * 1024 + data.administrators.size() * 256;
    plain::Writer writer(reserve);
    writer.tag();
    ImageWriter archive(writer);
    settingsfile::visitSettingsFields(archive, data);
    writer.trailer();
    return writer.take();
}

void applySettingsLoadRules(SettingsData &s, const SettingsLoadContext &context)
{
    const QString photoFolder = context.photoFolder();
    for (CardHolder &card : s.clients) {
        card.ID = 0;
        card.Izm = false;
        if (card.Foto.size() > 4 && !QFileInfo(recordfile::pathIn(photoFolder, card.Foto)).isFile())
            card.Foto.clear();
    }
    for (Administrator &adm : s.administrators)
        adm.Izm = false;
    for (DiscountStep &step : s.ladder) {
        step.ID = 0;
        step.Izm = 0;
    }

    resolveTemplate(s.EditF_Chek, context.dataFolder);
    resolveTemplate(s.EditF_ZK, context.dataFolder);

    if (!folderExists(s.Edit_PapFonMuzk))
        s.Check_IspFonMuzk = false;

    if (s.CheckBox_NNomChetaB)
        s.SpinEdit_NomCheta = s.SpinEdit_NNomCheta;
    if (s.SpinEdit_NomCheta < 1 || s.SpinEdit_NomCheta > kMaxReceiptNumber)
        s.SpinEdit_NomCheta = 1;

    if (s.discountKind == 1 && s.ladder.isEmpty())
        s.discountKind = 0; // growing discounts need ladder steps
    if (s.databaseMode == 0)
        s.CheckBox_FotoBD = false;
    if (!s.CheckBox_IspDK)
        s.CheckBox_PetDanDK = false;
}

recordfile::ReadStatus loadSettingsFile(const QString &path, const SettingsLoadContext &context,
                                        SettingsData &data)
{
    recordfile::ReadResult file = recordfile::read(path);
    if (file.status != recordfile::ReadStatus::Ok)
        return file.status;
    SettingsData parsed;
    if (!parseSettingsImage(file.plain, parsed, context.screen))
        return recordfile::ReadStatus::Damaged;
    applySettingsLoadRules(parsed, context);
    data = std::move(parsed);
    return recordfile::ReadStatus::Ok;
}

recordfile::WriteStatus saveSettingsFile(const QString &path, SettingsData &data)
{
    // The file keeps passwords as plain text inside the compressed stream.
    return recordfile::write(path, buildSettingsImage(data), platform::FileAccess::OwnerOnly);
}
