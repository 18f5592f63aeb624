#include "reports/PreparedReport.h"

#include "reports/ReportRenderer.h"

#include <QPainter>
#include <algorithm>

namespace {

int textFlags(const PlacedItem &item)
{
    return int(item.align) | (item.wordWrap ? Qt::TextWordWrap : 0);
}

void paintChart(QPainter &p, const PlacedItem &item)
{
    const QRectF r = item.rect;
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r);
    if (item.bars.isEmpty())
        return;
    double maxValue = 0;
    for (const auto &bar : item.bars)
        maxValue = std::max(maxValue, bar.second);
    if (maxValue <= 0)
        maxValue = 1;
    const double captionH = 16;
    const double valueH = 14;
    const QRectF plot = r.adjusted(6, 6 + valueH, -6, -captionH - 4);
    const double slot = plot.width() / item.bars.size();
    QFont f = item.font;
    f.setPixelSize(std::clamp(int(slot * 0.6), 6, 11));
    p.setFont(f);
    for (int i = 0; i < item.bars.size(); ++i) {
        const double h = plot.height() * std::max(0.0, item.bars[i].second) / maxValue;
        const QRectF bar(plot.left() + i * slot + slot * 0.15, plot.bottom() - h, slot * 0.7, h);
        p.fillRect(bar, QColor(70, 110, 180));
        p.drawText(QRectF(bar.left() - slot * 0.15, bar.top() - valueH, slot, valueH), Qt::AlignCenter,
                   QString::number(item.bars[i].second, 'g', 8));
        p.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 2, slot, captionH),
                   Qt::AlignHCenter | Qt::AlignTop, item.bars[i].first);
    }
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}

} // namespace

QSizeF PreparedReport::pageSizePx() const
{
    return {ReportTemplate::mmToPx(pageSizeMm.width()), ReportTemplate::mmToPx(pageSizeMm.height())};
}

void PreparedReport::paintPage(QPainter &p, int index) const
{
    if (index < 0 || index >= pages.size())
        return;
    const QString pageNo = QString::number(index + 1);
    const QString total = QString::number(pages.size());
    for (const PlacedItem &item : pages[index].items) {
        switch (item.kind) {
        case ReportObjectKind::Text: {
            if (item.framed) {
                p.setPen(QPen(Qt::black, item.lineWidth));
                p.setBrush(Qt::NoBrush);
                p.drawRect(item.rect);
            }
            p.setPen(Qt::black);
            p.setFont(item.font);
            QString text = item.text;
            if (text.contains(QLatin1Char('['))) {
                text.replace(QStringLiteral("[Page#]"), pageNo);
                text.replace(QStringLiteral("[TotalPages#]"), total);
            }
            const double pad = ReportRenderer::kCellPadding;
            p.drawText(item.rect.adjusted(pad, 0, -pad, 0), textFlags(item), text);
            break;
        }
        case ReportObjectKind::Picture:
            if (!item.image.isNull()) {
                // keep the picture's proportions inside its frame
                QSizeF s = item.image.size();
                s.scale(item.rect.size(), Qt::KeepAspectRatio);
                const QRectF target(item.rect.center() - QPointF(s.width() / 2, s.height() / 2), s);
                p.drawImage(target, item.image);
            }
            break;
        case ReportObjectKind::Line:
            p.setPen(QPen(Qt::black, item.lineWidth));
            p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case ReportObjectKind::Frame:
            p.setPen(QPen(Qt::black, item.lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(item.rect);
            break;
        case ReportObjectKind::Chart:
            paintChart(p, item);
            break;
        }
    }
}

QImage PreparedReport::pageImage(int index, double zoom) const
{
    const QSizeF px = pageSizePx() * zoom;
    QImage img(px.toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(zoom, zoom);
    paintPage(p, index);
    return img;
}

QPicture PreparedReport::pagePicture(int index) const
{
    QPicture pic;
    QPainter p(&pic);
    paintPage(p, index);
    p.end();
    return pic;
}
