// workbook_picture OUTPUT.png [WORKBOOK.xlsx]: the README's picture of a close-of-cash
// workbook. Builds the workbook of a sample day (two staff members, three games, a
// deposit and a withdrawal), optionally saves it as .xlsx, and draws its cells as a
// spreadsheet program shows them: the column widths, merges, fonts, alignments and borders.
#include "core/DateTime.h"
#include "core/Money.h"
#include "reports/CloseOfCashWorkbook.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCharWidthPx = 8; // one unit of a column width
constexpr int kRowHeightPx = 22;
constexpr int kHeaderPx = 24; // the row numbers and column letters
constexpr int kMarginPx = 12;

Order sale(double paid, double price, uint8_t discount, const QString &game, const QString &staff,
           const Money &m)
{
    Order o;
    o.DT_Opl = paid;
    o.Stoim = price;
    o.Skidka = discount;
    o.SumSk = m.roundAmount(price * discount / 100);
    o.StoimItg = price - o.SumSk;
    o.Naim_Adm = staff;
    o.ID_Adm = 1;
    o.PLKIgri.append(OrderLine{paid, game, 0, 1, price});
    return o;
}

CloseOfCashInput sampleDay(const Money &money)
{
    const double open = datetime::fromQDateTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    CloseOfCashInput in;
    in.establishment = QStringLiteral("Клуб Вымпел");
    in.staffInUse = true;
    in.amountText = [&money](double v) { return money.amountText(v); };
    in.round = [&money](double v) { return money.roundAmount(v); };
    const double t = open + 0.1;
    in.orders = {sale(t, 300, 0, QStringLiteral("VR Гонки"), QStringLiteral("Петров"), money),
                 sale(t, 300, 10, QStringLiteral("VR Гонки"), QStringLiteral("Сидорова"), money),
                 sale(t, 450, 0, QStringLiteral("Космический тир"), QStringLiteral("Сидорова"), money),
                 sale(t, 200, 0, QStringLiteral("Ритм"), QStringLiteral("Петров"), money),
                 sale(t, 300, 0, QStringLiteral("VR Гонки"), QStringLiteral("Сидорова"), money)};
    CashDay &d = in.day;
    d.KasDen = int32_t(open);
    d.VremNach = open;
    d.VremZkr = open + 0.55;
    d.Chekov = 7;
    d.Gostey = 5;
    d.ChekSkid = d.GostSkid = 1;
    d.SummSkid = 30;
    d.Summa = 1550;
    d.SummaZkr = 1540;
    d.Nalich = 820;
    d.ChekVnes = d.ChekIzyt = 1;
    d.VnesenDn = 500;
    d.IzyatDn = 480;
    d.Zakril = QStringLiteral("Сидорова");
    return in;
}

QFont cellFont(const WorkbookCell &c)
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setPointSizeF(c.size * 0.85);
    font.setBold(c.bold);
    return font;
}

int columnX(int column)
{
    int x = kHeaderPx;
    for (int c = 0; c < column; ++c)
        x += int(WorkbookSheet::kColumnWidths[size_t(c)] * kCharWidthPx);
    return x;
}

// Rows grow to fit wrapped text, as spreadsheet programs fit them on opening.
QList<int> rowTops(const WorkbookSheet &sheet)
{
    QList<int> heights(sheet.rows, kRowHeightPx);
    for (const WorkbookCell &c : sheet.cells) {
        if (!c.wrap || c.text.isEmpty())
            continue;
        const int w = columnX(c.lastColumn + 1) - columnX(c.column) - 6;
        const QRect need =
            QFontMetrics(cellFont(c)).boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, c.text);
        heights[c.row] = std::max(heights[c.row], need.height() + 4);
    }
    QList<int> tops{kHeaderPx};
    for (int h : heights)
        tops.append(tops.last() + h);
    return tops; // rows + 1 entries: the last is the bottom
}

void draw(const WorkbookSheet &sheet, QImage &image)
{
    const QList<int> top = rowTops(sheet);
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    const int width = columnX(4);
    // the grid and the headings
    p.setPen(QColor(0xd4, 0xd4, 0xd4));
    for (int r = 0; r <= sheet.rows; ++r)
        p.drawLine(0, top[r], width, top[r]);
    for (int c = 0; c <= 4; ++c)
        p.drawLine(columnX(c), 0, columnX(c), top.last());
    p.fillRect(0, 0, width, kHeaderPx, QColor(0xf0, 0xf0, 0xf0));
    p.fillRect(0, 0, kHeaderPx, top.last(), QColor(0xf0, 0xf0, 0xf0));
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    for (int c = 0; c < 4; ++c)
        p.drawText(QRect(columnX(c), 0, columnX(c + 1) - columnX(c), kHeaderPx), Qt::AlignCenter,
                   QString(QChar(u'A' + c)));
    for (int r = 0; r < sheet.rows; ++r)
        p.drawText(QRect(0, top[r], kHeaderPx, top[r + 1] - top[r]), Qt::AlignCenter, QString::number(r + 1));

    for (const WorkbookCell &c : sheet.cells) {
        const QRect box(columnX(c.column), top[c.row], columnX(c.lastColumn + 1) - columnX(c.column),
                        top[c.row + 1] - top[c.row]);
        if (c.lastColumn > c.column)
            p.fillRect(box.adjusted(1, 1, 0, 0), Qt::white); // a merge hides the grid inside
        if (c.border != WorkbookCell::Border::None) {
            p.setPen(QPen(c.border == WorkbookCell::Border::Hairline ? QColor(0x50, 0x50, 0x50) : Qt::black,
                          1, c.border == WorkbookCell::Border::Hairline ? Qt::DotLine : Qt::SolidLine));
            p.drawRect(box);
        }
        const QFont font = cellFont(c);
        p.setFont(font);
        p.setPen(Qt::black);
        const Qt::Alignment h = c.align == WorkbookCell::Align::Left     ? Qt::AlignLeft
                                : c.align == WorkbookCell::Align::Centre ? Qt::AlignHCenter
                                                                         : Qt::AlignRight;
        const QString text = c.number ? QString::number(*c.number) : c.text;
        const QRect inner = box.adjusted(3, 0, -3, 0);
        p.drawText(inner, int(h | Qt::AlignVCenter) | (c.wrap ? Qt::TextWordWrap : 0), text);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: workbook_picture OUTPUT.png [WORKBOOK.xlsx]\n");
        return 2;
    }
    const Money money(1, QLatin1Char(','));
    const CloseOfCashInput in = sampleDay(money);
    const WorkbookSheet sheet = closeofcash::sheet(in);
    if (argc > 2) {
        const Result<QString> saved = closeofcash::write(sheet, QString::fromLocal8Bit(argv[2]));
        if (!saved) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.error()));
            return 1;
        }
    }
    QImage image(columnX(4) + kMarginPx, rowTops(sheet).last() + kMarginPx, QImage::Format_RGB32);
    draw(sheet, image);
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
