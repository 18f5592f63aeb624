#include "reports/ReportRenderer.h"

#include "reports/Report.h"

#include <QFontMetricsF>
#include <QHash>
#include <algorithm>

namespace {

/// Places bands on pages, opening a new page (with its header and footer) when a band
/// does not fit.
class Layouter
{
public:
    explicit Layouter(Report &report) : m_report(report), m_layout(report.layout())
    {
        m_out.name = report.name();
        m_out.pageSizeMm = {m_layout.page.widthMm, m_layout.page.heightMm};
        m_left = ReportTemplate::mmToPx(m_layout.page.leftMm);
        m_top = ReportTemplate::mmToPx(m_layout.page.topMm);
        m_bottom = ReportTemplate::mmToPx(m_layout.page.heightMm - m_layout.page.bottomMm);
        for (const ReportBand &b : m_layout.bands) {
            if (b.kind == ReportBandKind::PageHeader && !m_pageHeader)
                m_pageHeader = &b;
            if (b.kind == ReportBandKind::PageFooter && !m_pageFooter)
                m_pageFooter = &b;
        }
    }

    PreparedReport run()
    {
        // the report title comes first on the first page, the page header under it
        openPage(false);
        const QList<ReportBand> &bands = m_layout.bands;
        for (int i = 0; i < bands.size(); ++i) {
            const ReportBand &b = bands[i];
            if (m_headerPending && b.kind != ReportBandKind::ReportTitle &&
                b.kind != ReportBandKind::PageHeader && b.kind != ReportBandKind::PageFooter)
                placePageHeader();
            switch (b.kind) {
            case ReportBandKind::PageHeader:
            case ReportBandKind::PageFooter:
                break; // placed by openPage / closePage
            case ReportBandKind::ReportTitle:
            case ReportBandKind::Footer:
                place(b);
                break;
            case ReportBandKind::DetailData:
            case ReportBandKind::DetailFooter:
                if (i == 0 || !isMasterGroup(bands, i))
                    printData(b); // a detail band without a master prints on its own
                break;
            case ReportBandKind::MasterData: {
                int end = i + 1;
                while (end < bands.size() && (bands[end].kind == ReportBandKind::DetailData ||
                                              bands[end].kind == ReportBandKind::DetailFooter))
                    ++end;
                printMaster(bands, i, end);
                break;
            }
            }
        }
        if (m_headerPending)
            placePageHeader();
        closePage();
        return std::move(m_out);
    }

private:
    static bool isMasterGroup(const QList<ReportBand> &bands, int i)
    {
        for (int j = i - 1; j >= 0; --j) {
            if (bands[j].kind == ReportBandKind::MasterData)
                return true;
            if (bands[j].kind != ReportBandKind::DetailData && bands[j].kind != ReportBandKind::DetailFooter)
                return false;
        }
        return false;
    }

    int recordCount(const ReportBand &b) const
    {
        if (b.dataSet.isEmpty())
            return 1;
        const ReportDataSet *d = m_report.dataSet(b.dataSet);
        return d ? d->recordCount() : 0;
    }

    void printData(const ReportBand &b)
    {
        const int n = recordCount(b);
        for (int row = 0; row < n; ++row) {
            m_rows.insert(b.dataSet.toLower(), row);
            place(b);
        }
    }

    void printMaster(const QList<ReportBand> &bands, int master, int end)
    {
        const ReportBand &m = bands[master];
        const int n = recordCount(m);
        for (int row = 0; row < n; ++row) {
            m_rows.insert(m.dataSet.toLower(), row);
            if (m_report.beforeRecord)
                m_report.beforeRecord(m_report, m.dataSet, row);
            place(m);
            for (int j = master + 1; j < end; ++j) {
                if (bands[j].kind == ReportBandKind::DetailData)
                    printData(bands[j]);
                else
                    place(bands[j]);
            }
        }
    }

    // Expands and measures a band; returns its height and fills the items at y = 0.
    double build(const ReportBand &b, QList<PlacedItem> &items)
    {
        double height = b.height;
        double tallestStretch = 0;
        for (const ReportObject &o : b.objects) {
            if (!m_report.isVisible(o))
                continue;
            PlacedItem it;
            it.kind = o.kind;
            it.name = o.name;
            it.rect = o.rect;
            it.align = o.align;
            it.wordWrap = o.wordWrap;
            it.framed = o.framed;
            it.lineWidth = o.lineWidth;
            switch (o.kind) {
            case ReportObjectKind::Text:
                it.text = m_report.expand(o.text, m_rows);
                it.font = ReportRenderer::objectFont(o, m_report.fontFamily());
                if (b.stretch && o.wordWrap) {
                    const double need = ReportRenderer::textHeight(it.text, it.font, o.rect.width());
                    if (o.stretch)
                        tallestStretch = std::max(tallestStretch, need);
                    if (need > o.rect.height())
                        it.rect.setHeight(need);
                }
                break;
            case ReportObjectKind::Picture: {
                const QString file = m_report.expand(o.text, m_rows);
                if (!file.isEmpty())
                    it.image = cachedImage(file);
                if (it.image.isNull())
                    it.image = o.picture;
                break;
            }
            case ReportObjectKind::Chart:
                it.font = ReportRenderer::objectFont(o, m_report.fontFamily());
                if (const ReportDataSet *d = m_report.dataSet(o.dataSet)) {
                    const int n = d->recordCount();
                    for (int r = 0; r < n; ++r)
                        it.bars.append({d->value(r, o.captionField), d->value(r, o.valueField).toDouble()});
                }
                break;
            case ReportObjectKind::Line:
            case ReportObjectKind::Frame:
                break;
            }
            items.append(it);
        }
        if (b.stretch) {
            // cells that stretch take the height of the tallest of them
            for (int k = 0, j = 0; k < b.objects.size(); ++k) {
                const ReportObject &o = b.objects[k];
                if (!m_report.isVisible(o))
                    continue;
                if (o.stretch && items[j].rect.height() < tallestStretch)
                    items[j].rect.setHeight(tallestStretch);
                height = std::max(height, items[j].rect.bottom());
                ++j;
            }
        }
        return height;
    }

    QImage cachedImage(const QString &file)
    {
        auto it = m_images.find(file);
        if (it == m_images.end())
            it = m_images.insert(file, QImage(file));
        return *it;
    }

    void put(QList<PlacedItem> &items, double y)
    {
        for (PlacedItem &it : items) {
            it.rect.translate(m_left, y);
            m_out.pages.last().items.append(std::move(it));
        }
    }

    void place(const ReportBand &b)
    {
        QList<PlacedItem> items;
        const double h = build(b, items);
        const double limit = m_bottom - m_footerHeight;
        if (m_y + h > limit && m_y > m_bodyTop) {
            closePage();
            openPage();
        }
        put(items, m_y);
        m_y += h;
    }

    void openPage(bool withHeader = true)
    {
        m_out.pages.append(PreparedPage());
        m_y = m_top;
        m_footerHeight = 0;
        if (m_pageFooter) {
            QList<PlacedItem> items;
            m_footerHeight = build(*m_pageFooter, items);
        }
        m_headerPending = true;
        if (withHeader)
            placePageHeader();
        m_bodyTop = m_y;
    }

    void placePageHeader()
    {
        m_headerPending = false;
        if (!m_pageHeader)
            return;
        QList<PlacedItem> items;
        const double h = build(*m_pageHeader, items);
        put(items, m_y);
        m_y += h;
        m_bodyTop = m_y;
    }

    void closePage()
    {
        if (!m_pageFooter)
            return;
        QList<PlacedItem> items;
        const double h = build(*m_pageFooter, items);
        put(items, m_bottom - h);
    }

    Report &m_report;
    const ReportTemplate &m_layout;
    PreparedReport m_out;
    const ReportBand *m_pageHeader = nullptr;
    const ReportBand *m_pageFooter = nullptr;
    QHash<QString, int> m_rows;
    QHash<QString, QImage> m_images;
    double m_left = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_footerHeight = 0;
    bool m_headerPending = false;
};

} // namespace

PreparedReport ReportRenderer::prepare(Report &report)
{
    return Layouter(report).run();
}

QFont ReportRenderer::objectFont(const ReportObject &object, const QString &reportFont)
{
    QFont f;
    const QString family = object.fontFamily.isEmpty() ? reportFont : object.fontFamily;
    if (!family.isEmpty())
        f.setFamily(family);
    f.setPixelSize(std::max(1, object.fontSize));
    f.setBold(object.bold);
    f.setItalic(object.italic);
    // the same glyph widths on the screen, in the PDF and on paper
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double ReportRenderer::textHeight(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF fm(font);
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width - 2 * kCellPadding), 1e6),
                                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return r.height() + 2 * kCellPaddingY;
}
