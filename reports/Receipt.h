#pragma once

#include "core/Order.h"
#include "core/Result.h"
#include "reports/PreparedReport.h"
#include "reports/Report.h"
#include "reports/ReportSettings.h"

#include <QString>

class EventLog;

/// The paper receipt of an order (frxReport_Chek): its template, variables, game-line
/// data set, the visibility of its optional lines, and printing without a dialog.
class Receipt
{
public:
    // settings, format and log must outlive the receipt; log may be null.
    Receipt(const ReportSettings &settings, const ReportFormat &format, EventLog *log, QString dataFolder);
    Receipt(const Receipt &) = delete;
    Receipt &operator=(const Receipt &) = delete;

    // Loads the template named by EditF_Chek (a bare name means the data folder) and
    // returns the setting's new value: empty when the file is missing or unreadable,
    // and the built-in template is used then.
    QString loadTemplate(const QString &EditF_Chek);

    Report &report() { return m_report; } // frxReport_Chek, for the designer

    // With print: fills and prints on the receipt printer, then logs action 65.
    // Without: fills the receipt variables into listing (the full receipt listing).
    Result<bool> printOrderReceipt(const Order &order, bool print, Report *listing = nullptr);
    // The receipt of a new order: nothing at all (no paper, no log entry) with a copy
    // count of 0; otherwise printOrderReceipt with print. Returns whether paper was printed.
    Result<bool> printForOrder(const Order &order);
    // Fills the receipt for an order and lays it out, without printing.
    PreparedReport prepare(const Order &order);

    static ReportTemplate builtInTemplate();
    static QString templatePath(const QString &EditF_Chek, const QString &dataFolder);
    // What a chosen template file is stored as: the bare name when it lies in the data
    // folder (compared without regard to case), else the full path.
    static QString storedTemplateName(const QString &chosenPath, const QString &dataFolder);
    // The receipt variables and the visibility of the optional lines.
    static void fillVariables(Report &report, const Order &order, const ReportSettings &settings,
                              const ReportFormat &format);
    // frxUserDataSet_Chek over the game lines of *order (read when the report asks).
    static ReportDataSet lineDataSet(const Order *const *order, const ReportFormat &format);

private:
    void fill(const Order &order);

    const ReportSettings &m_settings;
    const ReportFormat &m_format;
    EventLog *m_log;
    QString m_dataFolder;
    Report m_report;
    Order m_order;
    const Order *m_current = &m_order;
};
