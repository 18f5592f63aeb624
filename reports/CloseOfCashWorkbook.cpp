#include "reports/CloseOfCashWorkbook.h"

#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "platform/ShellLink.h"
#include "reports/ReportCommon.h"
#include "reports/ReportRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr double kFirstRealDay = 9999; // an opening time at or below this was never set
constexpr double kPointsPerInch = 72;

using Cell = WorkbookCell;
using Align = WorkbookCell::Align;
using Border = WorkbookCell::Border;

/// Writes rows from the top, one after the other.
class SheetBuilder
{
public:
    WorkbookSheet sheet;
    int row = 0;

    Cell &put(int column, const QString &text, bool bold, Align align, int size, bool wrap = false)
    {
        Cell c;
        c.row = row;
        c.column = c.lastColumn = column;
        c.text = text;
        c.bold = bold;
        c.align = align;
        c.size = size == 0 ? 1 : size;
        c.wrap = wrap;
        sheet.cells.append(c);
        return sheet.cells.last();
    }
    Cell &number(int column, double value, bool bold, Align align, int size)
    {
        Cell &c = put(column, {}, bold, align, size);
        c.number = value;
        return c;
    }
    Cell &merged(int lastColumn, const QString &text, bool bold, Align align, int size)
    {
        Cell &c = put(0, text, bold, align, size);
        c.lastColumn = lastColumn;
        return c;
    }
    // Borders on every cell of the row from A to D (empty ones get a blank cell).
    void border(Border weight)
    {
        for (int col = 0; col < 4; ++col) {
            bool covered = false;
            for (Cell &c : sheet.cells)
                if (c.row == row && c.column <= col && col <= c.lastColumn) {
                    c.border = weight;
                    covered = true;
                }
            if (!covered)
                put(col, {}, false, Align::Left, 11).border = weight;
        }
    }
    void next() { sheet.rows = ++row; }
};

QString timeAndDate(double t)
{
    return reportcommon::formatSerial(t, QStringLiteral("hh:mm")) + QStringLiteral("  ") +
           reportcommon::longDate(t);
}

/// Per staff name: the orders and the running total of their prices before discount.
struct StaffRow
{
    QString name;
    int orders = 0;
    double sum = 0;
};

QList<StaffRow> staffRows(const QList<Order> &orders, const std::function<double(double)> &round)
{
    QList<StaffRow> rows;
    QHash<QString, qsizetype> index;
    for (const Order &o : orders) {
        if (o.Naim_Adm.isEmpty())
            continue;
        auto it = index.find(o.Naim_Adm);
        if (it == index.end()) {
            it = index.insert(o.Naim_Adm, rows.size());
            rows.append({o.Naim_Adm, 0, 0});
        }
        StaffRow &r = rows[*it];
        ++r.orders;
        r.sum = round(r.sum + o.Stoim);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const StaffRow &a, const StaffRow &b) { return a.sum > b.sum; });
    return rows;
}

QString quantityText(double q)
{
    return QString::number(q, 'f', q == std::floor(q) ? 0 : 2);
}

} // namespace

const WorkbookCell *WorkbookSheet::at(int row, int column) const
{
    for (const WorkbookCell &c : cells)
        if (c.row == row && c.column == column)
            return &c;
    return nullptr;
}

WorkbookSheet closeofcash::sheet(const CloseOfCashInput &in)
{
    const CashDay &d = in.day;
    auto money = [&](double v) { return in.amountText(v); };
    SheetBuilder b;

    // rows 1..4: the heading
    b.merged(3, in.establishment, true, Align::Centre, 11);
    b.next();
    b.merged(3, Msg(msg::CloseOfCash), false, Align::Centre, 11);
    b.next();
    b.merged(3, Msg(msg::CashDay) + QLatin1Char(' ') + FormatDate(d.KasDen), false, Align::Centre, 11);
    b.next();
    b.merged(3,
             (d.VremNach > kFirstRealDay ? timeAndDate(d.VremNach) + QStringLiteral(" - ") : QString()) +
                 timeAndDate(d.VremZkr),
             false, Align::Centre, 11);
    b.next();
    b.next(); // row 5 empty

    // rows 6..11: the table, hairline borders
    b.put(1, Msg(msg::OrdersCount), true, Align::Centre, 12, true);
    b.put(2, Msg(msg::GuestsColumn), true, Align::Centre, 12, true);
    b.put(3, Msg(msg::AmountPrompt), true, Align::Centre, 12);
    b.border(Border::Hairline);
    b.next();
    struct Line
    {
        int label;
        std::optional<int> orders;
        std::optional<int> guests;
        double sum;
    };
    const Line lines[] = {
        {msg::PaidLine, d.Chekov, d.Gostey, d.Summa},
        {msg::ReceiptDiscounts, d.ChekSkid, d.GostSkid, d.SummSkid},
        {msg::ReceiptSurcharges, d.ChekObsl, d.GostObsl, d.SummObsl},
        {msg::Deposit, d.ChekVnes, std::nullopt, d.VnesenDn},
        {msg::Withdrawal, d.ChekIzyt, std::nullopt, d.IzyatDn},
    };
    bool first = true;
    for (const Line &l : lines) {
        b.put(0, Msg(l.label), true, Align::Left, 12);
        b.number(1, *l.orders, false, Align::Centre, 12);
        if (l.guests)
            b.number(2, *l.guests, false, Align::Centre, 12);
        Cell &sum = b.put(3, money(l.sum), false, Align::Right, 12, !first);
        sum.textFormat = true;
        b.border(Border::Hairline);
        b.next();
        first = false;
    }

    // rows 12..16: what the cash desk holds, who closed it
    b.merged(2, Msg(msg::InCashDesk), true, Align::Right, 12);
    b.put(3, money(d.SummaZkr), true, Align::Right, 12);
    b.next();
    const std::pair<int, double> held[] = {
        {msg::Cash, d.Nalich}, {msg::Card, d.SummaZkr - d.Nalich}, {msg::AdvanceLabel, d.Avans}};
    for (const auto &[label, amount] : held) {
        b.merged(2, Msg(label), false, Align::Right, 11);
        b.put(3, money(amount), false, Align::Right, 11);
        b.next();
    }
    b.merged(3, Msg(msg::ClosedBy) + QStringLiteral("   ") + d.Zakril, true, Align::Left, 12);
    b.next();

    // the staff block
    const QList<StaffRow> staff = in.staffInUse ? staffRows(in.orders, in.round) : QList<StaffRow>();
    if (!staff.isEmpty()) {
        b.next();
        b.merged(3, Msg(msg::OrdersByStaff), true, Align::Left, 12);
        b.next();
        const int heads[] = {msg::AdministratorLine, msg::OrdersCount, msg::GuestsColumn, msg::AmountPrompt};
        for (int col = 0; col < 4; ++col)
            b.put(col, Msg(heads[col]), true, Align::Centre, 11, true);
        b.border(Border::Thin);
        b.next();
        for (const StaffRow &r : staff) {
            b.put(0, r.name, false, Align::Left, 10, true);
            b.number(1, r.orders, false, Align::Centre, 10).wrap = true;
            b.put(3, money(r.sum), false, Align::Right, 10);
            b.border(Border::Thin);
            b.next();
        }
    }

    // the games block (deposits and withdrawals are no goods)
    const reportrows::Rows games = reportrows::closeOfCash(in.orders, in.round);
    if (!games.rows.isEmpty()) {
        b.next();
        b.merged(3, Msg(msg::GoodsAndServices), true, Align::Left, 12);
        b.next();
        b.merged(1, Msg(msg::NameColumn), true, Align::Centre, 11).wrap = true;
        b.put(2, Msg(msg::QuantityColumn), true, Align::Centre, 11, true);
        b.put(3, Msg(msg::Price), true, Align::Centre, 11, true);
        b.border(Border::Thin);
        b.next();
        for (const StatisticsRow &r : games.rows) {
            b.merged(1, r.Dat, false, Align::Left, 10).wrap = true;
            b.put(2, quantityText(r.KolTU), false, Align::Centre, 10);
            b.put(3, money(r.Stoim), false, Align::Right, 10);
            b.border(Border::Thin);
            b.next();
        }
    }
    return b.sheet;
}

QString closeofcash::fileName(int32_t cashDate, bool firstIssue)
{
    return Msg(msg::CloseOfCashDay) + QLatin1Char(' ') + FormatDate(cashDate) +
           (firstIssue ? QString() : QStringLiteral("_copy")) + QStringLiteral(".xlsx");
}

QString closeofcash::folder(const QString &documentsFolder)
{
    return WithBackslash(documentsFolder) + Msg(msg::WorkbookFolder) + QLatin1Char(' ') +
           QLatin1String(kProductTitle);
}

Result<bool> closeofcash::ensureFolder(const QString &path, const QString &desktopFolder)
{
    if (QFileInfo(path).isDir())
        return false;
    if (!QDir().mkpath(path))
        return Result<bool>::failure(Msg(msg::FolderNotCreated) + QLatin1Char(' ') + path);
    if (!desktopFolder.isEmpty()) {
        platform::ShellLink link;
        link.caption = Msg(msg::WorkbookFolder) + QLatin1Char(' ') + QLatin1String(kProductTitle);
        link.description = link.caption;
        link.program = QStringLiteral("/usr/bin/xdg-open");
        link.arguments = {path};
        link.icon = QStringLiteral("folder");
        platform::createShellLink(WithBackslash(desktopFolder) + platform::shellLinkFileName(link.caption),
                                  link);
    }
    return true;
}

namespace {

lxw_format *formatFor(lxw_workbook *book, QMap<QString, lxw_format *> &cache, const WorkbookCell &c)
{
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(c.bold)
                            .arg(c.size)
                            .arg(int(c.align))
                            .arg(c.wrap)
                            .arg(c.textFormat)
                            .arg(int(c.border));
    if (lxw_format *f = cache.value(key))
        return f;
    lxw_format *f = workbook_add_format(book);
    format_set_font_name(f, "Times New Roman");
    format_set_font_size(f, c.size);
    if (c.bold)
        format_set_bold(f);
    format_set_align(f, c.align == Align::Left     ? LXW_ALIGN_LEFT
                        : c.align == Align::Centre ? LXW_ALIGN_CENTER
                                                   : LXW_ALIGN_RIGHT);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (c.wrap)
        format_set_text_wrap(f);
    if (c.textFormat)
        format_set_num_format(f, "@");
    if (c.border != Border::None)
        format_set_border(f, c.border == Border::Hairline ? LXW_BORDER_HAIR : LXW_BORDER_THIN);
    cache.insert(key, f);
    return f;
}

} // namespace

Result<QString> closeofcash::write(const WorkbookSheet &sheet, const QString &path)
{
    auto failed = [&] {
        return Result<QString>::failure(Msg(msg::WorkbookNotSaved) + QLatin1Char(' ') + path);
    };
    // Written beside the target and renamed over it: a failed save leaves the old file.
    const QString temporary = path + QStringLiteral(".part");
    const QByteArray name = QFile::encodeName(temporary);
    lxw_workbook *book = workbook_new(name.constData());
    if (!book)
        return failed();
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    for (lxw_col_t col = 0; col < WorkbookSheet::kColumnWidths.size(); ++col)
        worksheet_set_column(ws, col, col, WorkbookSheet::kColumnWidths[col], nullptr);
    worksheet_set_margins(ws, WorkbookSheet::kSideMarginPt / kPointsPerInch,
                          WorkbookSheet::kSideMarginPt / kPointsPerInch,
                          WorkbookSheet::kTopBottomMarginPt / kPointsPerInch,
                          WorkbookSheet::kTopBottomMarginPt / kPointsPerInch);
    QMap<QString, lxw_format *> formats;
    for (const WorkbookCell &c : sheet.cells) {
        lxw_format *f = formatFor(book, formats, c);
        const QByteArray text = c.text.toUtf8();
        if (c.lastColumn > c.column) {
            // the merge's other cells get the format too, so borders are drawn whole
            worksheet_merge_range(ws, lxw_row_t(c.row), lxw_col_t(c.column), lxw_row_t(c.row),
                                  lxw_col_t(c.lastColumn), text.constData(), f);
        } else if (c.number) {
            worksheet_write_number(ws, lxw_row_t(c.row), lxw_col_t(c.column), *c.number, f);
        } else if (c.text.isEmpty()) {
            worksheet_write_blank(ws, lxw_row_t(c.row), lxw_col_t(c.column), f);
        } else {
            worksheet_write_string(ws, lxw_row_t(c.row), lxw_col_t(c.column), text.constData(), f);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return failed();
    }
    if (std::rename(name.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return failed();
    }
    return path;
}
