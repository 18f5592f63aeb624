#include "reports/ReportTemplate.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<ReportBandKind, const char *>, 7> kBandNames = {{
    {ReportBandKind::ReportTitle, "ReportTitle"},
    {ReportBandKind::PageHeader, "PageHeader"},
    {ReportBandKind::MasterData, "MasterData"},
    {ReportBandKind::DetailData, "DetailData"},
    {ReportBandKind::DetailFooter, "DetailFooter"},
    {ReportBandKind::Footer, "Footer"},
    {ReportBandKind::PageFooter, "PageFooter"},
}};

constexpr std::array<std::pair<ReportObjectKind, const char *>, 5> kObjectTags = {{
    {ReportObjectKind::Text, "text"},
    {ReportObjectKind::Picture, "picture"},
    {ReportObjectKind::Line, "line"},
    {ReportObjectKind::Frame, "frame"},
    {ReportObjectKind::Chart, "chart"},
}};

bool bandKindFromName(QStringView name, ReportBandKind &kind)
{
    for (const auto &[k, n] : kBandNames)
        if (name == QLatin1String(n)) {
            kind = k;
            return true;
        }
    return false;
}

bool objectKindFromTag(QStringView tag, ReportObjectKind &kind)
{
    for (const auto &[k, n] : kObjectTags)
        if (tag == QLatin1String(n)) {
            kind = k;
            return true;
        }
    return false;
}

const char *objectTag(ReportObjectKind kind)
{
    for (const auto &[k, n] : kObjectTags)
        if (k == kind)
            return n;
    return "text";
}

QString alignText(Qt::Alignment a)
{
    QString h = a & Qt::AlignHCenter ? QStringLiteral("center")
                : a & Qt::AlignRight ? QStringLiteral("right")
                                     : QStringLiteral("left");
    QString v = a & Qt::AlignTop      ? QStringLiteral("top")
                : a & Qt::AlignBottom ? QStringLiteral("bottom")
                                      : QStringLiteral("center");
    return h + QLatin1Char(' ') + v;
}

Qt::Alignment alignFromText(const QString &s)
{
    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignVCenter;
    const QStringList parts = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.value(0) == QLatin1String("center"))
        h = Qt::AlignHCenter;
    else if (parts.value(0) == QLatin1String("right"))
        h = Qt::AlignRight;
    if (parts.value(1) == QLatin1String("top"))
        v = Qt::AlignTop;
    else if (parts.value(1) == QLatin1String("bottom"))
        v = Qt::AlignBottom;
    return h | v;
}

double number(const QXmlStreamAttributes &a, const char *name, double fallback, bool &ok)
{
    const QStringView v = a.value(QLatin1String(name));
    if (v.isEmpty())
        return fallback;
    bool good = false;
    const double d = v.toDouble(&good);
    if (!good)
        ok = false;
    return good ? d : fallback;
}

bool flag(const QXmlStreamAttributes &a, const char *name, bool fallback)
{
    const QStringView v = a.value(QLatin1String(name));
    return v.isEmpty() ? fallback : v == QLatin1String("1") || v == QLatin1String("true");
}

QString num(double d)
{
    return QString::number(d, 'g', 10);
}

} // namespace

QString bandKindName(ReportBandKind kind)
{
    for (const auto &[k, n] : kBandNames)
        if (k == kind)
            return QLatin1String(n);
    return QString();
}

Result<ReportTemplate> ReportTemplate::fromXml(const QByteArray &xml)
{
    ReportTemplate t;
    QXmlStreamReader r(xml);
    bool ok = true;
    bool sawRoot = false;
    ReportBand *band = nullptr;
    ReportObject *object = nullptr;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (r.name() == QLatin1String("band"))
                band = nullptr;
            else if (object && r.name() == QLatin1String(objectTag(object->kind)))
                object = nullptr;
            continue;
        }
        if (token == QXmlStreamReader::Characters && object && !r.isWhitespace()) {
            if (object->kind == ReportObjectKind::Picture) {
                const QByteArray png = QByteArray::fromBase64(r.text().toLatin1());
                object->picture.loadFromData(png, "PNG");
            } else {
                object->text += r.text();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = r.attributes();
        const QStringView tag = r.name();
        if (!sawRoot) {
            if (tag != QLatin1String("report"))
                return Result<ReportTemplate>::failure(QStringLiteral("not a report template"));
            sawRoot = true;
        } else if (tag == QLatin1String("page")) {
            t.page.widthMm = number(a, "width", 210, ok);
            t.page.heightMm = number(a, "height", 297, ok);
            t.page.leftMm = number(a, "left", 10, ok);
            t.page.topMm = number(a, "top", 10, ok);
            t.page.rightMm = number(a, "right", 10, ok);
            t.page.bottomMm = number(a, "bottom", 10, ok);
        } else if (tag == QLatin1String("band")) {
            ReportBand b;
            if (!bandKindFromName(a.value(QLatin1String("kind")), b.kind))
                return Result<ReportTemplate>::failure(
                    QStringLiteral("unknown band kind at line %1").arg(r.lineNumber()));
            b.height = number(a, "height", 0, ok);
            b.dataSet = a.value(QLatin1String("dataset")).toString();
            b.stretch = flag(a, "stretch", false);
            t.bands.append(b);
            band = &t.bands.last();
            object = nullptr;
        } else {
            ReportObjectKind kind;
            if (!band || !objectKindFromTag(tag, kind))
                return Result<ReportTemplate>::failure(QStringLiteral("unexpected element %1 at line %2")
                                                           .arg(tag.toString())
                                                           .arg(r.lineNumber()));
            ReportObject o;
            o.kind = kind;
            o.name = a.value(QLatin1String("name")).toString();
            o.rect = QRectF(number(a, "left", 0, ok), number(a, "top", 0, ok), number(a, "width", 0, ok),
                            number(a, "height", 0, ok));
            o.fontFamily = a.value(QLatin1String("font")).toString();
            o.fontSize = int(number(a, "size", 13, ok));
            o.bold = flag(a, "bold", false);
            o.italic = flag(a, "italic", false);
            o.align = alignFromText(a.value(QLatin1String("align")).toString());
            o.wordWrap = flag(a, "wrap", true);
            o.framed = flag(a, "frame", false);
            o.visible = flag(a, "visible", true);
            o.stretch = flag(a, "stretch", false);
            o.lineWidth = number(a, "linewidth", 1, ok);
            o.dataSet = a.value(QLatin1String("dataset")).toString();
            o.captionField = a.value(QLatin1String("captionfield")).toString();
            o.valueField = a.value(QLatin1String("valuefield")).toString();
            if (kind == ReportObjectKind::Picture)
                o.text = a.value(QLatin1String("file")).toString();
            band->objects.append(o);
            object = &band->objects.last();
        }
    }
    if (r.hasError())
        return Result<ReportTemplate>::failure(
            QStringLiteral("XML error at line %1: %2").arg(r.lineNumber()).arg(r.errorString()));
    if (!sawRoot)
        return Result<ReportTemplate>::failure(QStringLiteral("empty template"));
    if (!ok)
        return Result<ReportTemplate>::failure(QStringLiteral("a number attribute is malformed"));
    return t;
}

Result<ReportTemplate> ReportTemplate::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Result<ReportTemplate>::failure(f.errorString());
    constexpr qint64 kMaxFileSize = qint64(16) << 20; // a template is text of a few kilobytes
    if (f.size() > kMaxFileSize)
        return Result<ReportTemplate>::failure(path + QStringLiteral(": too large for a report template"));
    return fromXml(f.readAll());
}

QByteArray ReportTemplate::toXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeEmptyElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("width"), num(page.widthMm));
    w.writeAttribute(QStringLiteral("height"), num(page.heightMm));
    w.writeAttribute(QStringLiteral("left"), num(page.leftMm));
    w.writeAttribute(QStringLiteral("top"), num(page.topMm));
    w.writeAttribute(QStringLiteral("right"), num(page.rightMm));
    w.writeAttribute(QStringLiteral("bottom"), num(page.bottomMm));
    for (const ReportBand &b : bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), bandKindName(b.kind));
        w.writeAttribute(QStringLiteral("height"), num(b.height));
        if (!b.dataSet.isEmpty())
            w.writeAttribute(QStringLiteral("dataset"), b.dataSet);
        if (b.stretch)
            w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
        for (const ReportObject &o : b.objects) {
            w.writeStartElement(QLatin1String(objectTag(o.kind)));
            w.writeAttribute(QStringLiteral("name"), o.name);
            w.writeAttribute(QStringLiteral("left"), num(o.rect.left()));
            w.writeAttribute(QStringLiteral("top"), num(o.rect.top()));
            w.writeAttribute(QStringLiteral("width"), num(o.rect.width()));
            w.writeAttribute(QStringLiteral("height"), num(o.rect.height()));
            if (o.kind == ReportObjectKind::Text) {
                if (!o.fontFamily.isEmpty())
                    w.writeAttribute(QStringLiteral("font"), o.fontFamily);
                w.writeAttribute(QStringLiteral("size"), QString::number(o.fontSize));
                if (o.bold)
                    w.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
                if (o.italic)
                    w.writeAttribute(QStringLiteral("italic"), QStringLiteral("1"));
                w.writeAttribute(QStringLiteral("align"), alignText(o.align));
                if (!o.wordWrap)
                    w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
                if (o.framed)
                    w.writeAttribute(QStringLiteral("frame"), QStringLiteral("1"));
                if (o.stretch)
                    w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("1"));
            }
            if (!o.visible)
                w.writeAttribute(QStringLiteral("visible"), QStringLiteral("0"));
            if (o.kind == ReportObjectKind::Line || o.kind == ReportObjectKind::Frame)
                w.writeAttribute(QStringLiteral("linewidth"), num(o.lineWidth));
            if (o.kind == ReportObjectKind::Chart) {
                w.writeAttribute(QStringLiteral("dataset"), o.dataSet);
                w.writeAttribute(QStringLiteral("captionfield"), o.captionField);
                w.writeAttribute(QStringLiteral("valuefield"), o.valueField);
            }
            if (o.kind == ReportObjectKind::Picture) {
                if (!o.text.isEmpty())
                    w.writeAttribute(QStringLiteral("file"), o.text);
                if (!o.picture.isNull()) {
                    QByteArray png;
                    QBuffer buf(&png);
                    buf.open(QIODevice::WriteOnly);
                    o.picture.save(&buf, "PNG");
                    w.writeCharacters(QString::fromLatin1(png.toBase64()));
                }
            } else if (o.kind == ReportObjectKind::Text) {
                w.writeCharacters(o.text);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

Result<bool> ReportTemplate::save(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return Result<bool>::failure(f.errorString());
    f.write(toXml());
    if (!f.commit())
        return Result<bool>::failure(f.errorString());
    return true;
}

const ReportObject *ReportTemplate::findObject(const QString &name) const
{
    for (const ReportBand &b : bands)
        for (const ReportObject &o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                return &o;
    return nullptr;
}

ReportObject *ReportTemplate::findObject(const QString &name)
{
    return const_cast<ReportObject *>(std::as_const(*this).findObject(name));
}
