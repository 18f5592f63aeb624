#pragma once

#include "core/CashDay.h"
#include "core/Order.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

/// One cell of the close-of-cash workbook as it is written (a merged range starts at
/// `column` and ends at `lastColumn` of the same row).
struct WorkbookCell
{
    enum class Align
    {
        Left,
        Centre,
        Right
    };
    enum class Border
    {
        None,
        Hairline, // the summary table
        Thin      // the staff and games blocks
    };
    int row = 0;    // from 0 (row 1 of the sheet)
    int column = 0; // 0..3 = A..D
    int lastColumn = 0;
    QString text;                 // the value, unless `number` holds one
    std::optional<double> number; // counts are numbers
    bool bold = false;
    int size = 11;
    Align align = Align::Left;
    bool wrap = false;
    bool textFormat = false; // the cell's number format is Text ("@")
    Border border = Border::None;
};

/// The sheet: its cells, the number of rows used and the column widths.
struct WorkbookSheet
{
    QList<WorkbookCell> cells;
    int rows = 0; // rows used, counting from 1
    static constexpr std::array<double, 4> kColumnWidths = {25, 12, 12, 12};
    static constexpr double kSideMarginPt = 12; // left and right
    static constexpr double kTopBottomMarginPt = 71;

    const WorkbookCell *at(int row, int column) const; // the cell starting there, or null
};

/// What the close-of-cash workbook (KnigaZakrKassy) is built from.
struct CloseOfCashInput
{
    CashDay day;
    QList<Order> orders;     // the orders paid within [VremNach, VremZkr]
    QString establishment;   // Edit_Name_Zavd
    bool staffInUse = false; // administrator log-in for the game window with at least one staff member
    std::function<QString(double)> amountText; // SummText, in the hall's rounding
    std::function<double(double)> round;       // OkrugSumm
};

namespace closeofcash {

// The layout: the summary rows 1..16, then the staff block and the games block when
// they have rows.
WorkbookSheet sheet(const CloseOfCashInput &input);

// "Закрытие кассового дня 15.12.2026.xlsx", with "_copy" before the suffix when a stored
// day is shown again.
QString fileName(int32_t cashDate, bool firstIssue);

// The workbook folder: the documents folder, message 136, a space and the product title.
QString folder(const QString &documentsFolder);

// Creates the folder when it does not exist, with a desktop entry to it in
// `desktopFolder` (none when that is empty). An error names the folder.
Result<bool> ensureFolder(const QString &folder, const QString &desktopFolder);

// Writes the sheet as an .xlsx file at `path` (replacing one there); an error names the path.
Result<QString> write(const WorkbookSheet &sheet, const QString &path);

} // namespace closeofcash
