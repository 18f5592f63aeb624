#pragma once

#include "app/HallOrderHooks.h"
#include "cashdesk/OrderSettings.h"
#include "core/Money.h"
#include "core/Settings.h"
#include "db/DbSettings.h"
#include "games/Catalogue.h"
#include "reports/ReportSettings.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class CardRegistry;
class CashDesk;
struct CashDeskSettings;
class Database;
class DeviceDrivers;
class FiscalRegistrar;
struct FiscalSettings;
class ReportPresenter;
class EventLog;
class EventLogWriter;
class GameSession;
class HallMail;
class HallLedger;
class HallMedia;
class OrderQuestions;
class OrderReports;
class Orders;
class PhotoLog;
class PlayRecorder;
class ScreenRecorder;
class ProgramClock;
class Prompter;
class Receipt;

/// Where the hall keeps its files and what it runs on.
struct HallEnvironment
{
    QString dataFolder; // folder of the executable: every data file lives here
    QSize screen;       // the screen the window opens on (settings bounds)
};

/// The hall: the settings and every subsystem the kiosk runs (catalogue, orders, game
/// session, database, event log, photo log, receipt and reports), built in the start
/// order and connected here. No widgets: the main window shows the pages and forwards
/// what the person does; tests build a Hall with scripted answers and check whole flows.
class Hall : public QObject
{
    Q_OBJECT
public:
    /// Outside services; any may be missing (tests run without a database).
    struct Services
    {
        Database *database = nullptr;        // the shared server database
        EventLogWriter *logWriter = nullptr; // start-up pruning and the photo hook
    };

    Hall(HallEnvironment env, ProgramClock &clock, EventLog &log, Prompter &prompter,
         OrderQuestions &questions, Services services, QObject *parent = nullptr);
    ~Hall() override;

    // ---- the start order
    // Posl.v17, or the defaults with the bounds a stored file gets on reading.
    void loadSettings();
    // Connects to the server in server mode. False: the server is unreachable and the
    // person chose to end the program rather than work locally.
    bool connectDatabase();
    // Igri.v17 with its marks, then Istr.v17.
    void loadCatalogueAndHistory();
    // The camera and the photo retention when the photo log is on; the screen recorder.
    void startDevices();

    // ---- settings
    SettingsData &settings() { return m_settings; }
    const SettingsData &settings() const { return m_settings; }
    // Writes the catalogue and Posl.v17 (message 66 or 67 on failure); event 19 when asked.
    bool saveSettings(bool withLogEntry);
    /// What applying the settings page changed beside the values.
    struct Applied
    {
        bool logSwitchedOff = false;
        bool logSwitchedOn = false;
    };
    // The side effects of applied settings: rounding, orders, database (reconnected
    // when its connection changed), photo log, report templates, log events 3/4/5.
    void settingsApplied(const Applied &applied);
    bool settingsChanged() const { return m_settingsChanged; }
    // Brings the settings up to date with what the hall changed since (the last invoice
    // number), before the settings page shows them.
    void refreshSettingsFromState();
    void markSettingsChanged() { m_settingsChanged = true; }

    // ---- state read everywhere
    // The live database mode: server only while connected (a fall-back to local mode at
    // start is local for the whole run, whatever the stored mode says).
    bool serverMode() const;
    // The game window and the cash desk are locked when work without the server is
    // forbidden and the hall runs locally.
    bool workLocked() const { return m_settings.CheckBox_ZaprRabProg && !serverMode(); }
    double startTime() const { return m_startTime; }

    // ---- what the person does in the game window
    // A single click on a tile: the idle count restarts, its game becomes the current
    // game and its enlarged video opens.
    void tileClicked(int gameIndex);
    // The enlarged video of a game (a tile click, the games page's preview, the settings'
    // "Показать"): names the game and asks for its window when its preview file exists.
    void showEnlargedVideo(int gameIndex);
    // The visitor paged or clicked: the idle count of the advertising restarts.
    void visitorActive();

    // ---- the stop order: event 2, the running play ended, the settings saved
    void stop();
    // Shows the wait for the order history's last rewrite at the stop, once it lasts
    // longer than a moment (called with the time waited so far).
    void setHistoryWriteProgress(std::function<void(std::chrono::milliseconds)> progress)
    {
        m_historyWriteProgress = std::move(progress);
    }

    // ---- the subsystems
    Money &money() { return m_money; }
    Catalogue &catalogue() { return *m_catalogue; }
    CardRegistry &cards() { return *m_cards; }
    Orders &orders() { return *m_orders; }
    GameSession &session() { return *m_session; }
    HallMail &mail() { return *m_mail; } // e-mail notices and the close-of-cash workbook
    HallMedia &media() { return *m_media; }
    PhotoLog &photoLog() { return *m_photoLog; }
    PlayRecorder &playRecorder() { return *m_playRecorder; }
    Receipt &receipt() { return *m_receipt; }
    OrderReports &reports() { return *m_reports; }
    Database *database() const { return m_services.database; }
    // The order ledger of a server-mode hall; null in local mode.
    HallLedger *ledger() const { return m_ledger.get(); }
    EventLog &log() { return m_log; }
    ProgramClock &clock() { return m_clock; }
    Prompter &prompter() { return m_prompter; }
    const QString &dataFolder() const { return m_env.dataFolder; }

    // The settings each subsystem runs with, converted from the stored settings.
    OrderSettings orderSettings() const;
    DbSettings dbSettings() const;
    MarkSettings markSettings() const;
    ReportSettings reportSettings() const;
    // Names the report font by its index in the font list the settings page shows.
    void setFontNameLookup(std::function<QString(int)> lookup) { m_fontName = std::move(lookup); }
    // Loads the receipt and close-of-cash templates the settings name (a missing one is
    // dropped from the settings).
    void loadReportTemplates();
    // Reports go to the preview window (true) or straight to the printer.
    void setReportsToScreen(bool on);
    // Whether the motion timer of the photo log should run, and its interval.
    bool motionWatchOn() const;
    int motionIntervalMs() const;

    // ---- the cash desk and its devices
    // The first showing: the driver objects of the registrar and the terminal; one that
    // cannot be created is reported (message 1060 or 1188), a registrar's failure
    // switches fiscal registration off for the run.
    void createDrivers(qulonglong windowHandle);
    DeviceDrivers &drivers() { return *m_drivers; }
    FiscalRegistrar &registrar() { return *m_registrar; }
    CashDesk &cashDesk() { return *m_cashDesk; }
    // A cash-page button by its name (Podsc_Kass, Ochist_Kass, Zakrit_Kassa,
    // Izyat_DenegSredstv, Vnesen_DenegSredstv, Ochist_Istor) with the current settings.
    void runCashOperation(const QString &button);
    // Button_NastrDriver: the registrar's settings dialog (message 1058 without a driver).
    void showRegistrarProperties();
    // The switch-off of the attraction: closes the cash day first when that setting is on;
    // false: the day was not closed and the switch-off must not go on.
    bool closeDayBeforePowerOff();
    // Where the close-of-cash report of a closed day is shown or printed.
    void setCloseOfCashPresenter(ReportPresenter *presenter) { m_closePresenter = presenter; }
    ReportPresenter *closeOfCashPresenter() const { return m_closePresenter; }
    FiscalSettings fiscalSettings() const;
    CashDeskSettings cashDeskSettings() const;

Q_SIGNALS:
    void cashStatus(const QString &text); // the first status-bar panel after a close of the day
    void stopping();                      // the stop order has begun: finish the play, release devices
    void switchedToLocal();               // the server was lost: the hall works locally until it ends

private:
    void applyPhotoLog(bool atStart);
    void applyRecorder();
    // Writes Posl.v17 alone (message 66 or 67 on failure).
    bool writeSettingsFile();
    void buildCashDesk();
    // The order ledger of a server-mode hall (HallLedgerWiring.cpp): started once
    // connected, then the invoice counter and the totals from it after the history.
    void startLedger();
    void resumeLedger();
    void refreshLedgerTotals(); // before a cash operation: another kiosk may have closed the day
    // The order history's journal report and the interrupted paid play (HallJournals.cpp).
    void openJournals();
    bool finishHistoryWrites(); // waits for Istr.v17 to hold every save, bounded
    void refreshCashDesk();

    HallEnvironment m_env;
    ProgramClock &m_clock;
    EventLog &m_log;
    Prompter &m_prompter;
    OrderQuestions &m_questions;
    Services m_services;
    SettingsData m_settings;
    bool m_settingsChanged = false;
    bool m_stopped = false;
    double m_startTime = 0;
    DbSettings m_connectedWith; // the connection settings of the last connection
    std::function<QString(int)> m_fontName;

    Money m_money;
    HallOrderHooks m_hooks;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<Orders> m_orders;
    std::unique_ptr<CardRegistry> m_cards;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<HallMedia> m_media;
    std::unique_ptr<PhotoLog> m_photoLog;
    std::unique_ptr<ScreenRecorder> m_recorder;
    std::unique_ptr<PlayRecorder> m_playRecorder;
    ReportSettings m_reportSettings;
    ReportFormat m_reportFormat;
    std::unique_ptr<Receipt> m_receipt;
    std::unique_ptr<OrderReports> m_reports;
    std::unique_ptr<DeviceDrivers> m_drivers; // outlives the registrar and the cash desk
    std::unique_ptr<FiscalRegistrar> m_registrar;
    std::unique_ptr<CashDesk> m_cashDesk;
    std::unique_ptr<HallLedger> m_ledger;
    ReportPresenter *m_closePresenter = nullptr;
    std::unique_ptr<HallMail> m_mail; // after the orders, reports and session it reads
    std::function<void(std::chrono::milliseconds)> m_historyWriteProgress;
};
