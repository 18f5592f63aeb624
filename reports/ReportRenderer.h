#pragma once

#include "reports/PreparedReport.h"

class Report;

/// Lays a report out into pages: title, page headers and footers, master data per
/// record with its detail bands, footer; stretching bands grow with their cells.
class ReportRenderer
{
public:
    static PreparedReport prepare(Report &report); // runs beforeRecord, which may change it
    static QFont objectFont(const ReportObject &object, const QString &reportFont);
    // Height a word-wrapped text needs in a cell of the given width.
    static double textHeight(const QString &text, const QFont &font, double width);
    static constexpr double kCellPadding = 2;  // report pixels left and right inside a text cell
    static constexpr double kCellPaddingY = 1; // above and below
};
