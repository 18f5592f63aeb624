#pragma once

#include "SettingsPages.h"
#include "app/Hall.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "games/SortState.h"

#include <QMainWindow>
#include <QPointer>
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
class AdvertisingWindow;
class EnlargedVideoWindow;
class EnlargedPhotoWindow;
class CardDialog;
class WidgetCashDeskQuestions;
class PreviewPresenter;
class CardsPage;
class CardReaderService;
class ModePasswords;
class AdministratorLogin;
class WidgetPasswordQuestions;
class TouchInput;
class PopupNotice;
namespace platform {
class Lockdown;
class KeepAbove;
} // namespace platform

/// Paths and installation values the main window is built with.
struct KioskEnvironment
{
    QString dataFolder; // folder of the executable: all data files live here
    QString iniPath;    // kiosk.ini: installation settings
    QSize screen;       // the screen the window opens on
};

/// Services the main window passes to its hall.
using KioskServices = Hall::Services;

/// The main window (form TAForm1): shows the pages of the hall, switches the operating
/// modes and runs the window's timers. The state and the subsystems belong to its Hall;
/// the window forwards what the person does to it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum Mode : uint8_t
    {
        Welcome = 0,
        GameWindow = 1,
        Cash = 3,
        Settings = 4
    };
    enum Page
    {
        PageGameWindow = 0,
        PageSettings = 1,
        PageCash = 2,
        PageWelcome = 3
    };

    // prompter: answers the questions instead of message boxes (tests); null = the window's boxes.
    MainWindow(const KioskEnvironment &env, ProgramClock &clock, EventLog &log, Prompter *prompter = nullptr,
               KioskServices services = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    // operating modes
    void EnterGameWindowMode();
    void EnterCashMode();
    void EnterSettingsMode();
    uint8_t mode() const { return m_mode; }

    // settings
    bool SaveSettings(bool withLogEntry);
    void ApplyLanguage();
    SettingsData &settings() { return m_hall->settings(); }
    SettingsPages *settingsPages() const { return m_settingsPages; }
    bool settingsChanged() const { return m_hall->settingsChanged(); }
    void markSettingsChanged() { m_hall->markSettingsChanged(); }

    // the stop order of closing the window, also run on SIGTERM
    void runStopOrder();

    Prompter &prompter();
    bool endRequested() const { return m_endRequested; } // the person refused to go on without the server
    Hall &hall() { return *m_hall; }
    Catalogue &catalogue() { return m_hall->catalogue(); }
    Orders &orders() { return m_hall->orders(); }
    GameSession &session() { return m_hall->session(); }
    ::GameWindow &gameWindow() { return *m_tiles; }
    QString dataFolder() const { return m_env.dataFolder; }
    int languageFromIndexFile(int maxIndex) const;
    void setLanguageIndex(int index);
    QTimer *timer(const char *name) const;

    // idle advertising and the enlarged video (MainWindow_Media.cpp); null when not shown
    AdvertisingWindow *advertisingWindow() const;
    EnlargedVideoWindow *enlargedVideoWindow() const;

    // the on-screen keyboard and the pop-up notice (MainWindow_TouchInput.cpp)
    TouchInput &touchInput() { return *m_touchInput; }
    PopupNotice &notice() { return *m_notice; }

    // the enlarged photo of a card holder (MainWindow_Photos.cpp); null when there is no picture
    EnlargedPhotoWindow *showClientPhoto(int holderRow, QWidget *over = nullptr);

    // staff access (MainWindow_Access.cpp)
    ModePasswords &passwords() { return *m_passwords; }
    AdministratorLogin &administratorLogin() { return *m_adminLogin; }
    void ChooseAction(); // TAForm18, from Home in the welcome page and the game window
    void runAdministratorLogin(bool writeLogOut);
    void closeWithoutPassword(); // a stop by the system: no program-close password

    // full screen (MainWindow_FullScreen.cpp)
    void EnterFullScreen();
    void LeaveFullScreen();
    bool fullScreen() const { return m_fullScreen; }

Q_SIGNALS:
    void hotKeyPressed(int number); // F1..F12: start the game bound to that key
    void actionChoiceRequested();   // Home in the welcome page or the game window
    void modeChanged(uint8_t mode);
    void reportRequested(const QString &bar, int item);
    void cashOperationRequested(const QString &button);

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
    void fitStatusPanels();
    bool applySettingsPageAndSideEffects();
    void applyWindowSettings();
    void storeWindowState();
    void saveLanguageFile();
    void chooseSkin();
    void openHelp();
    void openMakerLink(const char *key);
    void tickClock();
    void setStatusMode(int item);
    void showModeInPanel();
    void showPage(Page page);
    // the play: game window, games page, game session (MainWindow_Play.cpp)
    void buildPlay();
    void setGameWindowKeys(bool on);
    // full screen (MainWindow_FullScreen.cpp)
    void toggleFullScreen(); // Ctrl+Space
    void setStayOnTop(bool on);
    void updateKeepAbove();
    void setTopLevelFlags(Qt::WindowFlags flags);
    QRect screenArea() const;
    // music, idle advertising and the enlarged video (MainWindow_Media.cpp)
    void buildMedia();
    void showAdvertising();
    void showEnlargedVideo(int gameIndex);
    // the enlarged photo on a double click on a holder's photo (MainWindow_Photos.cpp)
    void buildPhotoViewer();
    void watchCardDialogPhoto(CardDialog &dialog);
    // the on-screen keyboard, the amount keypad and the pop-up notice (MainWindow_TouchInput.cpp)
    void buildNotice();
    void buildTouchInput();
    void showNotice(const QString &text);
    // the database page (MainWindow_Database.cpp)
    void buildDatabasePage();
    void fillEstablishments();
    void updateDatabasePage();
    // the photo log (MainWindow_PhotoLog.cpp)
    void buildPhotoLog();
    void applyMotionTimer();
    void fillCameraList();
    // the cash page's operations and the device drivers' settings (MainWindow_Cash.cpp)
    void buildCash();
    // the interrupted paid play on the cash page, the history saved at the end (MainWindow_Journals.cpp)
    void buildJournals();
    // the orders waiting for the hall's server, on the cash page (MainWindow_Ledger.cpp)
    void buildLedgerStatus();
    void refreshLedgerStatus();
    // reports and receipts (MainWindow_Reports.cpp)
    void buildReports();
    void buildClosedDayViewer(); // DateEdit_PokZD and Button_PokZD
    // discount cards: the cards page, the card dialog and the reader polling (MainWindow_Cards.cpp)
    void buildCards();
    void configureCardReader();
    void pollCardReader();
    void showCardReport(int row); // -1: the list of all holders
    // staff access and the lockdown (MainWindow_Access.cpp)
    void buildAccess();
    void actOnChoice(int result);
    void startAdministratorLogin(); // Timer_VihodAdm, after entering the game window
    void powerOffTick();            // Timer_ViklPC
    void updateAutostartEntry();
    void applyAccessSettings(); // on start and apply: autostart, mouse cursor, auto log-out interval
    bool closeAllowed();

    KioskEnvironment m_env;
    KioskServices m_services;
    bool m_endRequested = false;
    std::unique_ptr<DialogOrderQuestions> m_questions;
    std::unique_ptr<Hall> m_hall;
    GlobalKeys *m_keys = nullptr;
    SortState m_sortState;            // shared by the game list and the client list
    ::GameWindow *m_tiles = nullptr;  // the game window's content
    GamesPage *m_gamesPage = nullptr; // the games page of the settings
    CardsPage *m_cardsPage = nullptr; // the registry and ladder editor of the cards page
    std::unique_ptr<CardReaderService> m_cardReader;
    bool m_cardDialogOpen = false;    // the card dialog is shown: the window's reader polling pauses
    QLabel *m_photoPreview = nullptr; // VideoWindow1
    std::unique_ptr<QSettings> m_ini;
    MessageTable m_messages;
    uint8_t m_mode = Welcome;
    bool m_firstShow = true;
    bool m_stopped = false;
    bool m_selectingItem = false; // the window itself selects a control-panel item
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
    QWidget *m_panel = nullptr;    // PanelToolBar1
    QGroupBox *m_rollUp = nullptr; // the roll-up look of the panel
    QWidget *m_panelContent = nullptr;
    QToolBar *m_toolBar1 = nullptr;
    QToolBar *m_toolBar2 = nullptr;
    QToolBar *m_toolBar3 = nullptr;
    QActionGroup *m_modeActions = nullptr;
    QList<QAction *> m_panelActions; // the seven items, in hint order
    QLabel *m_status1 = nullptr;
    QLabel *m_ordersWaiting = nullptr; // Label_OrdersWaiting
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
    std::unique_ptr<WidgetCashDeskQuestions> m_cashQuestions; // the cash operations' dialogs
    std::unique_ptr<PreviewPresenter> m_closeOfCashPresenter; // the report of a closed day
    std::unique_ptr<WidgetPasswordQuestions> m_passwordQuestions;
    std::unique_ptr<ModePasswords> m_passwords;
    std::unique_ptr<AdministratorLogin> m_adminLogin;
    bool m_closeWithoutPassword = false;
    bool m_cursorHidden = false;                    // the blank override cursor of touch screens is set
    std::unique_ptr<platform::Lockdown> m_lockdown; // undone when the window goes
    PopupNotice *m_notice = nullptr;                // the alert window
    std::unique_ptr<Prompter> m_noticePrompter;     // routes notices to it
    TouchInput *m_touchInput = nullptr;             // opens the keyboard and the keypad
    bool m_fullScreen = false;
    QRect m_savedBounds;                           // before full screen (null: never saved)
    platform::KeepAbove *m_keepAbove = nullptr;    // without a window manager
    QPointer<AdvertisingWindow> m_advertising;     // TAForm16 while shown
    QPointer<EnlargedVideoWindow> m_enlargedVideo; // TAForm15 while shown
};
