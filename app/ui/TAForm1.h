#pragma once

#include "KioskServices.h"
#include "SettingsPages.h"
#include "cashdesk/Money.h"
#include "cashdesk/OrderSettings.h"
#include "db/DbSettings.h"
#include "games/Catalogue.h"
#include "games/SortState.h"
#include "reports/ReportSettings.h"
#include "app/Messages.h"
#include "storage/Settings.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>

class QStackedWidget;
class QToolBar;
class QActionGroup;
class QLabel;
class QProgressBar;
class QListWidget;
class QPushButton;
class QAction;
class QGroupBox;
class QSettings;
class Sounds;
class WidgetPrompter;
class Prompter;
class ProgramClock;
class EventLog;
class Orders;
class GameSession;
class DialogOrderQuestions;
class GlobalKeys;
class GameWindow;
class GamesPage;
class PhotoLog;
class Receipt;
class OrderReports;

/// Paths and installation values the main window is built with.
struct KioskEnvironment
{
    QString dataFolder;   // folder of the executable: all data files live here
    QString iniPath;      // kiosk.ini: installation settings
    QSize screen;         // the screen the window opens on
};

/// The main window: it owns the program's state, switches the operating modes and
/// runs the timers. Operations keep their names; their bodies live in the logic classes.
class TAForm1 : public QMainWindow
{
    Q_OBJECT
public:
    enum Mode : uint8_t { Welcome = 0, GameWindow = 1, Cash = 3, Settings = 4 };
    enum Page { PageGameWindow = 0, PageSettings = 1, PageCash = 2, PageWelcome = 3 };

    // prompter: answers the questions instead of message boxes (tests); null = the window's boxes.
    TAForm1(const KioskEnvironment &env, ProgramClock &clock, EventLog &log, Prompter *prompter = nullptr,
            KioskServices services = {}, QWidget *parent = nullptr);
    ~TAForm1() override;

    // operating modes
    void EnterGameWindowMode();
    void EnterCashMode();
    void EnterSettingsMode();
    uint8_t mode() const { return m_mode; }

    // settings
    void LoadSettings();
    bool SaveSettings(bool withLogEntry, bool reconnect);
    void ApplyLanguage();
    SettingsData &settings() { return m_settings; }
    SettingsPages *settingsPages() const { return m_settingsPages; }
    bool settingsChanged() const { return m_settingsChanged; }
    void markSettingsChanged() { m_settingsChanged = true; }

    // the stop order of closing the window, also run on SIGTERM
    void runStopOrder();

    Prompter &prompter();
    bool endRequested() const { return m_endRequested; } // the person refused to go on without the server
    Catalogue &catalogue() { return *m_catalogue; }
    Orders &orders() { return *m_orders; }
    GameSession &session() { return *m_session; }
    ::GameWindow &gameWindow() { return *m_tiles; }
    QString dataFolder() const { return m_env.dataFolder; }
    int languageFromIndexFile(int maxIndex) const;
    void setLanguageIndex(int index);
    QTimer *timer(const char *name) const;

Q_SIGNALS:
    void hotKeyPressed(int number);      // F1..F12: start the game bound to that key
    void actionChoiceRequested();        // Home in the welcome page or the game window
    void modeChanged(uint8_t mode);
    void reportRequested(const QString &bar, int item);
    void cashOperationRequested(const QString &button);
    void stopping();                     // the stop order has begun: finish the play, release devices

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildControlPanel();
    void buildWelcomePage();
    void buildCashPage();
    void buildStatusBar();
    void buildTimers();
    void buildActions();
    void applyControlPanelLook();
    void applyHints();
    void updateTitle();
    void updateDateLine();
    void applySettingsPageAndSideEffects();
    void saveLanguageFile();
    void chooseSkin();
    void openHelp();
    void openMakerLink(const char *key);
    void Timer1Timer();
    void setStatusMode(int item);
    void showPage(Page page);
    // the play: catalogue, orders, game session (TAForm1_Play.cpp)
    OrderSettings orderSettings() const;
    DbSettings dbSettings() const;
    MarkSettings markSettings() const;
    void connectDatabase();
    void buildPlay();
    void loadCatalogueAndHistory();
    void setGameWindowKeys(bool on);
    // the database page (TAForm1_Database.cpp)
    void buildDatabasePage();
    void fillEstablishments();
    void updateDatabasePage();
    // the photo log (TAForm1_PhotoLog.cpp)
    void buildPhotoLog();
    void applyPhotoLog(bool atStart);
    void fillCameraList();
    // reports and receipts (TAForm1_Reports.cpp)
    ReportSettings reportSettings() const;
    void buildReports();
    void loadReportTemplates();

    KioskEnvironment m_env;
    KioskServices m_services;
    bool m_endRequested = false;
    Money m_money;
    std::unique_ptr<Catalogue> m_catalogue;
    std::unique_ptr<KioskOrderHooks> m_hooks;
    std::unique_ptr<DialogOrderQuestions> m_questions;
    std::unique_ptr<Orders> m_orders;
    std::unique_ptr<GameSession> m_session;
    GlobalKeys *m_keys = nullptr;
    SortState m_sortState;            // shared by the game list and the client list
    ::GameWindow *m_tiles = nullptr;    // the game window's content
    GamesPage *m_gamesPage = nullptr; // the games page of the settings
    std::unique_ptr<PhotoLog> m_photoLog;
    QLabel *m_photoPreview = nullptr;  // VideoWindow1
    ReportSettings m_reportSettings;   // what the reports read, refreshed on apply
    ReportFormat m_reportFormat;
    std::unique_ptr<Receipt> m_receipt;        // frxReport_Chek
    std::unique_ptr<OrderReports> m_reports;
    ProgramClock &m_clock;
    EventLog &m_log;
    std::unique_ptr<QSettings> m_ini;
    MessageTable m_messages;
    SettingsData m_settings;
    bool m_settingsChanged = false;
    uint8_t m_mode = Welcome;
    bool m_firstShow = true;
    bool m_stopped = false;
    bool m_selectingItem = false; // the window itself selects a control-panel item
    double m_startTime = 0;
    double m_dayStart = 0;
    double m_dayEnd = 0;
    int m_seconds = 0;
    QString m_adminName; // current administrator, empty when none
    int m_adminId = 0;
    int m_languageAtStart = -1;

    Sounds *m_sounds = nullptr;
    std::unique_ptr<WidgetPrompter> m_boxes;
    Prompter *m_prompter = nullptr; // the boxes, or the one given
    QStackedWidget *m_pageControl = nullptr;
    SettingsPages *m_settingsPages = nullptr;
    QWidget *m_panel = nullptr;        // PanelToolBar1
    QGroupBox *m_rollUp = nullptr;     // the roll-up look of the panel
    QWidget *m_panelContent = nullptr;
    QToolBar *m_toolBar1 = nullptr;
    QToolBar *m_toolBar2 = nullptr;
    QToolBar *m_toolBar3 = nullptr;
    QActionGroup *m_modeActions = nullptr;
    QList<QAction *> m_panelActions;   // the seven items, in hint order
    QLabel *m_status1 = nullptr;
    QLabel *m_status2 = nullptr;
    QLabel *m_status3 = nullptr;
    QProgressBar *m_gauge = nullptr;
    QLabel *m_logo = nullptr;
    QList<QLabel *> m_welcomeLabels;
    QListWidget *m_reportBar = nullptr;
    QListWidget *m_cashBar = nullptr;
    QPushButton *m_withdraw = nullptr;
    QPushButton *m_deposit = nullptr;
    QAction *m_printN = nullptr;
    QAction *m_printY = nullptr;
    QWidget *m_gameWindow = nullptr;
};
