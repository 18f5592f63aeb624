#pragma once

#include "core/CashDay.h"
#include "core/Game.h"
#include "core/Order.h"
#include "core/Result.h"
#include "db/LogReport.h"
#include "reports/Report.h"
#include "reports/ReportPeriod.h"
#include "reports/ReportRows.h"
#include "reports/ReportSettings.h"

#include <QList>
#include <functional>
#include <optional>

class ProgramClock;
class Prompter;
class ReportPresenter;

/// The reports of the "Закрытие Кассы" page: the period, the row builders, the data
/// sets and variables of every report, and showing them (preview or report printer).
class OrderReports
{
public:
    // Asks for the period (PeriodDialog) in a mode: 1 with grouping, 7 event log, 0 plain.
    // Returns false when cancelled. The program passes the dialog; tests a script.
    using AskPeriod = std::function<bool(int mode, ReportPeriod &period)>;

    enum class HistoryItem
    {
        Visitors = 1,
        LastHours = 2,
        Games = 3,
        Cards = 4
    }; // LinkBar_FasReport
    enum class Listing
    {
        Short = 1,
        Medium = 2,
        Full = 3
    }; // LinkBar_Kas

    // All references must outlive this object.
    OrderReports(const ReportSettings &settings, const ReportFormat &format, const ProgramClock &clock);

    // The order history and the closed cash days the reports read.
    void setSources(const QList<Order> *orders, const QList<CashDay> *cashDays);
    // Server mode: the orders of a period come from here (every workstation of the
    // establishment) instead of the history in memory.
    void setServerOrders(std::function<QList<Order>(double start, double end)> source)
    {
        m_serverOrders = std::move(source);
    }
    ReportPeriod &period() { return m_period; }

    // The report bars: ask or compute the period, build, show. False when nothing was
    // shown (cancelled, no orders, no rows).
    bool runHistoryItem(HistoryItem item, const AskPeriod &ask, ReportPresenter &presenter);
    bool runListing(Listing listing, const AskPeriod &ask, ReportPresenter &presenter);

    // Builders over the current period (no dialog); nullopt when there is nothing to show.
    std::optional<Report> visitorsReport(bool dialogUsed);
    std::optional<Report> lastHoursReport();
    std::optional<Report> gamesReport();
    std::optional<Report> cardsReport();
    std::optional<Report> listingReport(Listing listing);

    // The close-of-cash report for a cash day and the orders of its period.
    Report closeOfCashReport(const CashDay &day);
    bool showCloseOfCash(const CashDay &day, ReportPresenter &presenter);
    // Loads the close-of-cash template file; empty or unreadable keeps the built-in one.
    bool loadCloseOfCashTemplate(const QString &path);
    ReportTemplate &closeOfCashTemplate() { return m_closeOfCash; } // for the designer

    // Report bar item 5: the period dialog in mode 7, the local log's rows, the report.
    // Server mode lists nothing.
    bool runEventLog(const AskPeriod &ask, const QString &logPath, const QString &photoFolder,
                     ReportPresenter &presenter);
    // Button_Igri_Spisok.
    bool runGameList(const QList<Game> &games, Prompter *prompter, ReportPresenter &presenter);

    // The game list report; an empty catalogue shows message 674 instead.
    std::optional<Report> gameListReport(const QList<Game> &games, Prompter *prompter);
    // The event-log report over rows read from the log; nullopt without rows.
    std::optional<Report> eventLogReport(const QList<LogReportRow> &rows);

    // Show a report: the preview, or the report printer (falling back to the preview).
    static void show(Report &report, const ReportSettings &settings, ReportPresenter &presenter);

    static ReportTemplate builtIn(const QString &fileName); // a template from the resources

private:
    std::optional<Report> diagrReport(const QString &templateFile, const QString &title,
                                      const reportrows::Rows &rows);
    void collect(double start, double end);
    void periodWithoutDialog(int grouping);
    bool askPeriod(const AskPeriod &ask, int mode);
    void commonVariables(Report &report, double start, double end) const;

    const ReportSettings &m_settings;
    const ReportFormat &m_format;
    const ProgramClock &m_clock;
    const QList<Order> *m_history = nullptr;
    const QList<CashDay> *m_cashDays = nullptr;
    std::function<QList<Order>(double, double)> m_serverOrders;
    ReportPeriod m_period;
    QList<Order> m_orders; // the working list of the report being built
    ReportTemplate m_closeOfCash;
};
