#pragma once

#include "reports/PreparedReport.h"
#include "reports/Report.h"
#include "reports/ReportSettings.h"
#include "storage/Result.h"

#include "cashdesk/AListOplIIgri.h"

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
    Result<bool> PechatCheka(const AListOplIIgri &order, bool print, Report *listing = nullptr);
    // The receipt of a new order: nothing at all (no paper, no log entry) with a copy
    // count of 0; otherwise PechatCheka with print. Returns whether paper was printed.
    Result<bool> printForOrder(const AListOplIIgri &order);
    // Fills the receipt for an order and lays it out, without printing.
    PreparedReport prepare(const AListOplIIgri &order);

    static ReportTemplate builtInTemplate();
    static QString templatePath(const QString &EditF_Chek, const QString &dataFolder);
    // What a chosen template file is stored as: the bare name when it lies in the data
    // folder (compared without regard to case), else the full path.
    static QString storedTemplateName(const QString &chosenPath, const QString &dataFolder);
    // The receipt variables and the visibility of the optional lines.
    static void fillVariables(Report &report, const AListOplIIgri &order, const ReportSettings &settings,
                              const ReportFormat &format);
    // frxUserDataSet_Chek over the game lines of *order (read when the report asks).
    static ReportDataSet lineDataSet(const AListOplIIgri *const *order, const ReportFormat &format);

private:
    void fill(const AListOplIIgri &order);

    const ReportSettings &m_settings;
    const ReportFormat &m_format;
    EventLog *m_log;
    QString m_dataFolder;
    Report m_report;
    AListOplIIgri m_order;
    const AListOplIIgri *m_current = &m_order;
};
