#include "MainWindow.h"

#include "DialogLanguage.h"
#include "Skins.h"
#include "Sounds.h"
#include "WidgetPrompter.h"
#include "access/AdministratorLogin.h"
#include "access/ModePasswords.h"
#include "access/ui/WidgetPasswordQuestions.h"
#include "app/HallMail.h"
#include "cards/CardReaderService.h"
#include "cards/ui/CardsPage.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/Orders.h"
#include "cashdesk/ui/DialogOrderQuestions.h"
#include "cashdesk/ui/WidgetCashDeskQuestions.h"
#include "core/Captions.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Helpers.h"
#include "core/Language.h"
#include "core/MessageNumbers.h"
#include "core/ProgramClock.h"
#include "core/TextClean.h"
#include "db/Database.h"
#include "db/PhotoLog.h"
#include "games/GameSession.h"
#include "games/ui/GameWindow.h"
#include "games/ui/GamesPage.h"
#include "mail/MailNotices.h"
#include "platform/GlobalKeys.h"
#include "platform/Lockdown.h"
#include "reports/OrderReports.h"
#include "reports/Receipt.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "storage/SettingsFile.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kRollUpHeight = 113; // the roll-up look of the control panel
constexpr int kFixedHeight = 98;   // the fixed look

QString utf8(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

MainWindow::MainWindow(const KioskEnvironment &env, ProgramClock &clock, EventLog &log, Prompter *prompter,
                       KioskServices services, QWidget *parent)
    : QMainWindow(parent), m_env(env), m_services(services)
{
    setObjectName(QStringLiteral("TAForm1"));
    m_ini = std::make_unique<QSettings>(env.iniPath, QSettings::IniFormat);
    setActiveMessageTable(&m_messages);
    m_sounds = new Sounds(this);
    m_boxes =
        std::make_unique<WidgetPrompter>(this, *m_sounds, [this] { return m_hall->settings().IspolZvuk; });
    m_prompter = prompter ? prompter : m_boxes.get();
    buildNotice();

    // 1. The hall: settings and subsystems; the payment questions are the window's dialogs.
    m_questions = std::make_unique<DialogOrderQuestions>(this, *m_prompter, log);
    m_hall = std::make_unique<Hall>(HallEnvironment{env.dataFolder, env.screen}, clock, log, *m_prompter,
                                    *m_questions, services, this);
    m_questions->setMoney(m_hall->money());

    // 2-4. The window, its pages, the timers, the actions; the design geometry.
    buildWindow();
    setGeometry(40, 40, 900, 708);

    // 5. "yazik.txt" may choose the language before the settings exist.
    if (const int lang = languageFromIndexFile(Language::kLast); lang >= 0) {
        m_hall->settings().languageIndex = uint8_t(lang);
        m_languageAtStart = lang;
    }
    ApplyLanguage();

    // 6. Start time; 7. the settings, the database, the catalogue and the history.
    m_hall->loadSettings();
    setGeometry(m_hall->settings().windowLeft, m_hall->settings().windowTop, m_hall->settings().windowWidth,
                m_hall->settings().windowHeight);
    m_endRequested = !m_hall->connectDatabase();
    buildPlay();
    buildMedia();
    buildCards();
    buildDatabasePage();
    // A server lost later locks the game window and the cash desk when work without it
    // is forbidden, and switches the server-only controls off (at start the settings
    // below do it).
    connect(m_hall.get(), &Hall::switchedToLocal, this, [this] {
        m_panelActions[0]->setEnabled(!m_hall->workLocked());
        m_panelActions[1]->setEnabled(!m_hall->workLocked());
        updateDatabasePage();
    });
    buildPhotoLog();
    buildReports();
    buildCash();
    buildLedgerStatus();
    buildAccess();
    buildTouchInput();
    m_hall->loadCatalogueAndHistory();
    buildJournals(); // the paid play a crash cut off, found just now
    m_hall->startDevices();
    if (m_languageAtStart >= 0)
        m_hall->settings().languageIndex = uint8_t(m_languageAtStart);
    ApplyLanguage();

    // 8. The logical day of the start.
    m_dayStart = std::floor(m_hall->startTime());
    m_dayEnd = std::floor(m_hall->startTime()) + 1 - 0.00001;

    // 10-14. Skin, hints, payment dialog, timers, report links and output, the locks
    // without a server, date line, caption.
    applyWindowSettings();
    (m_hall->settings().reportToScreen ? m_printN : m_printY)->setChecked(true);
    updateDateLine();

    // 18. The first mode.
    if (m_hall->settings().CheckBox_PokPriv) {
        if (!m_hall->settings().Edit_FotoPriv.isEmpty()) {
            const QString logo = QFileInfo(m_hall->settings().Edit_FotoPriv).isRelative()
                                     ? WithBackslash(m_env.dataFolder) + m_hall->settings().Edit_FotoPriv
                                     : m_hall->settings().Edit_FotoPriv;
            if (QFileInfo::exists(logo))
                m_logo->setPixmap(
                    QPixmap(logo).scaled(480, 320, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            else
                m_hall->settings().Edit_FotoPriv.clear();
        }
        m_mode = Welcome;
        showPage(PageWelcome);
        showModeInPanel();
    } else if (m_hall->settings().Check_AutRasVesEkran) {
        EnterGameWindowMode();
    } else {
        switch (m_hall->settings().operatingMode) {
        case Cash:
            EnterCashMode();
            break;
        case Settings:
            EnterSettingsMode();
            break;
        default:
            EnterGameWindowMode();
            break;
        }
    }
    // 19.
    timer("TimerObnovlen")->stop();
}

MainWindow::~MainWindow()
{
    setActiveMessageTable(nullptr);
}

Prompter &MainWindow::prompter()
{
    return *m_prompter;
}

QTimer *MainWindow::timer(const char *name) const
{
    return findChild<QTimer *>(QLatin1String(name));
}

int MainWindow::languageFromIndexFile(int maxIndex) const
{
    const auto value =
        Language::readIndexFile(QDir::current().filePath(QStringLiteral("yazik.txt")), 0, maxIndex);
    return value ? *value : -1;
}

void MainWindow::setLanguageIndex(int index)
{
    m_hall->settings().languageIndex = uint8_t(index);
    ApplyLanguage();
}

// ---- building the window -------------------------------------------------------

void MainWindow::buildWindow()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralWidget"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    setCentralWidget(central);

    buildControlPanel();
    layout->addWidget(m_panel);

    m_pageControl = new QStackedWidget(central);
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pageControl, 1);

    // Page 0: the game window; its tiles are built by the game window itself.
    m_gameWindow = new QWidget;
    m_gameWindow->setObjectName(QStringLiteral("TabSheet_Ad_Of"));
    m_gameWindow->setLayout(new QVBoxLayout);
    m_pageControl->addWidget(m_gameWindow);

    // Page 1: settings.
    m_settingsPages = new SettingsPages(m_env.dataFolder);
    m_pageControl->addWidget(m_settingsPages);
    connect(m_settingsPages, &SettingsPages::applyRequested, this,
            &MainWindow::applySettingsPageAndSideEffects);
    connect(m_settingsPages, &SettingsPages::chooseSkinRequested, this, &MainWindow::chooseSkin);
    connect(m_settingsPages, &SettingsPages::saveLanguageFileRequested, this, &MainWindow::saveLanguageFile);

    // Page 2: cash desk and reports; page 3: welcome.
    buildCashPage();
    buildWelcomePage();
    buildStatusBar();
    buildTimers();
    buildActions();
}

void MainWindow::buildControlPanel()
{
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("PanelToolBar1"));
    auto *outer = new QVBoxLayout(m_panel);
    outer->setContentsMargins(0, 0, 0, 0);
    m_rollUp = new QGroupBox(utf8("Панель управления"));
    m_rollUp->setObjectName(QStringLiteral("GroupBox_PanelUprvl"));
    m_rollUp->setCheckable(true);
    m_rollUp->setChecked(true);
    outer->addWidget(m_rollUp);
    auto *boxLayout = new QVBoxLayout(m_rollUp);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    m_panelContent = new QWidget;
    boxLayout->addWidget(m_panelContent);
    auto *row = new QHBoxLayout(m_panelContent);
    row->setContentsMargins(0, 0, 0, 0);
    connect(m_rollUp, &QGroupBox::toggled, this, [this](bool open) {
        m_panelContent->setVisible(open);
        if (m_hall->settings().CheckBox_IsPanelUprvl)
            m_hall->settings().panelRolledUp = !open;
        m_rollUp->setFixedHeight(open ? kRollUpHeight : 36);
        if (m_tiles && m_mode == GameWindow)
            m_tiles->relayout();
    });

    auto makeBar = [row](const char *name) {
        auto *bar = new QToolBar;
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(40, 40));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        row->addWidget(bar);
        return bar;
    };
    m_toolBar1 = makeBar("ToolBarEx1");
    m_toolBar2 = makeBar("ToolBarEx2");
    row->addStretch(1);
    m_toolBar3 = makeBar("ToolBarEx3");

    QStyle *st = style();
    m_modeActions = new QActionGroup(this);
    m_modeActions->setExclusionPolicy(
        QActionGroup::ExclusionPolicy::ExclusiveOptional); // none on the welcome page
    auto addItem = [this](QToolBar *bar, const QIcon &icon, const char *name, bool checkable) {
        QAction *a = bar->addAction(icon, QString());
        a->setObjectName(QLatin1String(name));
        a->setCheckable(checkable);
        if (QWidget *w = bar->widgetForAction(a))
            w->setObjectName(QLatin1String(name) + QStringLiteral("_Button"));
        m_panelActions.append(a);
        return a;
    };
    QAction *game = addItem(m_toolBar1, st->standardIcon(QStyle::SP_MediaPlay), "ToolBarEx1_Item0", true);
    QAction *cash =
        addItem(m_toolBar1, st->standardIcon(QStyle::SP_FileDialogDetailedView), "ToolBarEx1_Item1", true);
    QAction *sets =
        addItem(m_toolBar1, st->standardIcon(QStyle::SP_FileDialogContentsView), "ToolBarEx1_Item2", true);
    for (QAction *a : {game, cash, sets})
        m_modeActions->addAction(a);
    // The selected item changed (by a click, a touch or assistive technology).
    connect(game, &QAction::toggled, this, [this](bool on) {
        if (on && !m_selectingItem)
            EnterGameWindowMode();
    });
    connect(cash, &QAction::toggled, this, [this](bool on) {
        if (on && !m_selectingItem)
            EnterCashMode();
    });
    connect(sets, &QAction::toggled, this, [this](bool on) {
        if (on && !m_selectingItem)
            EnterSettingsMode();
    });

    QAction *save =
        addItem(m_toolBar2, st->standardIcon(QStyle::SP_DialogSaveButton), "ToolBarEx2_Item0", false);
    connect(save, &QAction::triggered, this, [this] {
        // In the settings the page is applied first, with every side effect of Apply.
        if (m_mode == Settings) {
            if (!applySettingsPageAndSideEffects())
                return;
        } else {
            m_prompter->ClickSound();
        }
        SaveSettings(true);
    });
    QAction *help =
        addItem(m_toolBar3, st->standardIcon(QStyle::SP_DialogHelpButton), "ToolBarEx3_Item0", false);
    connect(help, &QAction::triggered, this, &MainWindow::openHelp);
    QAction *mail =
        addItem(m_toolBar3, st->standardIcon(QStyle::SP_MessageBoxInformation), "ToolBarEx3_Item1", false);
    connect(mail, &QAction::triggered, this, [this] { openMakerLink("maker/support_address"); });
    QAction *site = addItem(m_toolBar3, st->standardIcon(QStyle::SP_DriveNetIcon), "ToolBarEx3_Item2", false);
    connect(site, &QAction::triggered, this, [this] { openMakerLink("maker/web_page"); });
}

void MainWindow::buildWelcomePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Privestv"));
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("Image_Priv"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_logo);
    const char *names[] = {"Label_Priv10", "Label_Priv12", "Label_Priv13", "Label_Priv14"};
    for (const char *name : names) {
        auto *label = new QLabel;
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setCursor(Qt::PointingHandCursor);
        layout->addWidget(label);
        m_welcomeLabels.append(label);
    }
    QFont big = m_welcomeLabels[0]->font();
    big.setPointSize(26);
    big.setBold(true);
    m_welcomeLabels[0]->setFont(big);
    layout->addStretch(1);
    // A click on the picture or any label opens the game window.
    auto *enter = new QPushButton;
    enter->setObjectName(QStringLiteral("Button_Priv"));
    enter->setMinimumHeight(64);
    layout->addWidget(enter, 0, Qt::AlignHCenter);
    connect(enter, &QPushButton::clicked, this, [this] { EnterGameWindowMode(); });
    for (QLabel *l : m_welcomeLabels)
        l->installEventFilter(this);
    m_logo->installEventFilter(this);
    m_pageControl->addWidget(page);
}

void MainWindow::buildCashPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_Zakr_Kass"));
    auto *layout = new QHBoxLayout(page);

    auto bar = [](const char *name, const QList<const char *> &items) {
        auto *list = new QListWidget;
        list->setObjectName(QLatin1String(name));
        list->setAccessibleName(QLatin1String(name));
        for (const char *item : items) {
            auto *i = new QListWidgetItem(QString::fromUtf8(item));
            i->setSizeHint(QSize(240, 52));
            list->addItem(i);
        }
        return list;
    };
    auto *left = new QVBoxLayout;
    auto *cashTitle = new QLabel(utf8("Закрытие Кассы"));
    cashTitle->setObjectName(QStringLiteral("LinkBar_Kas_Header"));
    left->addWidget(cashTitle);
    m_cashBar = bar("LinkBar_Kas",
                    {"Краткое (основная информация)", "Среднее (полная информация)", "Полное (вывод чеков)"});
    left->addWidget(m_cashBar);
    auto *historyTitle = new QLabel(utf8("История посетителей"));
    historyTitle->setObjectName(QStringLiteral("LinkBar_FasReport_Header"));
    left->addWidget(historyTitle);
    m_reportBar = bar("LinkBar_FasReport", {"Посетители по", "Посетителей в час за последние полтора суток",
                                            "По Играм", "По Дисконтным Картам", "Журнал событий"});
    left->addWidget(m_reportBar);
    layout->addLayout(left, 1);
    connect(m_cashBar, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        Q_EMIT reportRequested(QStringLiteral("LinkBar_Kas"), m_cashBar->row(i));
    });
    connect(m_reportBar, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
        Q_EMIT reportRequested(QStringLiteral("LinkBar_FasReport"), m_reportBar->row(i));
    });

    // The cash-desk operations and the report output toggle.
    auto *right = new QVBoxLayout;
    const std::pair<const char *, const char *> buttons[] = {
        {"Podsc_Kass", " Подсчитать кассу "},
        {"Ochist_Kass", " Очистить кассу "},
        {"Zakrit_Kassa", " Закрытие кассового дня "},
        {"Izyat_DenegSredstv", " Изъятие денежных средств из кассы "},
        {"Vnesen_DenegSredstv", " Внесение денежных средств в кассу "},
        {"Ochist_Istor", " Очистить историю заказов "},
    };
    for (const auto &[name, caption] : buttons) {
        auto *b = new QPushButton(utf8(caption));
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(56);
        right->addWidget(b);
        const QString n = QLatin1String(name);
        connect(b, &QPushButton::clicked, this, [this, n] { Q_EMIT cashOperationRequested(n); });
        if (n == QLatin1String("Izyat_DenegSredstv"))
            m_withdraw = b;
        if (n == QLatin1String("Vnesen_DenegSredstv"))
            m_deposit = b;
    }
    auto *output = new QToolBar;
    output->setObjectName(QStringLiteral("ToolBar_Print"));
    output->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *outputs = new QActionGroup(output);
    m_printN = output->addAction(utf8(" Вывод информации на экран "));
    m_printN->setObjectName(QStringLiteral("Print_N"));
    m_printY = output->addAction(utf8(" Вывод информации на принтер "));
    m_printY->setObjectName(QStringLiteral("Print_Y"));
    for (QAction *a : {m_printN, m_printY}) {
        a->setCheckable(true);
        outputs->addAction(a);
    }
    connect(m_printN, &QAction::toggled, this, [this](bool on) { m_hall->setReportsToScreen(on); });
    right->addWidget(output);
    right->addStretch(1);
    layout->addLayout(right, 1);
    m_pageControl->addWidget(page);
}

void MainWindow::buildStatusBar()
{
    auto *bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    m_status1 = new QLabel;
    m_status1->setObjectName(QStringLiteral("StatusPanel1"));
    m_status2 = new QLabel;
    m_status2->setObjectName(QStringLiteral("StatusPanel2"));
    m_status3 = new QLabel(QLatin1String(kProductTitle));
    m_status3->setObjectName(QStringLiteral("StatusPanel3"));
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setMaximumWidth(200);
    m_gauge->hide();
    bar->addWidget(m_status1, 1);
    bar->addWidget(m_status2, 1);
    bar->addWidget(m_status3, 1);
    bar->addPermanentWidget(m_gauge);
}

void MainWindow::buildTimers()
{
    struct TimerDesign
    {
        const char *name;
        int interval;
        bool on;
    };
    // The play's timers belong to the game session, automatic paging to the game window;
    // the window keeps the clock, the activation after a play, the start-up refresh and
    // the photo log's motion check.
    const TimerDesign timers[] = {
        {"Timer1", 1000, true},
        {"Timer_ActivGlForm", 500, false},
        {"TimerObnovlen", 10000, true},
        {"Timer_FotoLog", 5000, false},
    };
    for (const TimerDesign &s : timers) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(s.name));
        t->setInterval(s.interval);
        if (s.on)
            t->start();
    }
    connect(timer("Timer1"), &QTimer::timeout, this, &MainWindow::tickClock);
    connect(timer("TimerObnovlen"), &QTimer::timeout, timer("TimerObnovlen"), &QTimer::stop);
    connect(timer("Timer_ActivGlForm"), &QTimer::timeout, this, [this] {
        timer("Timer_ActivGlForm")->stop();
        show();
        raise();
        activateWindow();
    });
    timer("Timer_ActivGlForm")->setSingleShot(true);
}

void MainWindow::buildActions()
{
    for (int n = 1; n <= 12; ++n) {
        auto *a = new QAction(this);
        a->setObjectName(QStringLiteral("Action_F%1").arg(n));
        a->setShortcut(QKeySequence(Qt::Key_F1 + (n - 1)));
        a->setShortcutContext(Qt::ApplicationShortcut);
        connect(a, &QAction::triggered, this, [this, n] { Q_EMIT hotKeyPressed(n); });
        addAction(a);
    }
    auto *home = new QAction(this);
    home->setObjectName(QStringLiteral("ActionHome"));
    home->setShortcut(QKeySequence(Qt::Key_Home));
    home->setShortcutContext(Qt::ApplicationShortcut);
    connect(home, &QAction::triggered, this, [this] {
        if (m_mode == Welcome || m_mode == GameWindow)
            Q_EMIT actionChoiceRequested();
    });
    addAction(home);
}

// ---- looks ---------------------------------------------------------------------

void MainWindow::applyControlPanelLook()
{
    if (m_hall->settings().CheckBox_IsPanelUprvl) {
        m_rollUp->setCheckable(true);
        m_rollUp->setTitle(Msg(1353).isEmpty() ? utf8("Панель управления") : Msg(1353));
        m_rollUp->setChecked(!m_hall->settings().panelRolledUp);
        m_panelContent->setVisible(!m_hall->settings().panelRolledUp);
        m_rollUp->setFixedHeight(m_hall->settings().panelRolledUp ? 36 : kRollUpHeight);
    } else {
        m_hall->settings().panelRolledUp = false;
        m_rollUp->setCheckable(false);
        m_rollUp->setTitle(QString());
        m_panelContent->setVisible(true);
        m_rollUp->setFixedHeight(kFixedHeight);
    }
}

void MainWindow::applyHints()
{
    const auto &lines = CaptionLines::kControlPanelHints;
    for (int i = 0; i < m_panelActions.size() && i < int(lines.size()); ++i) {
        const QString hint = QLatin1Char(' ') + Msg(lines[size_t(i)]) + QLatin1Char(' ');
        m_panelActions[i]->setToolTip(m_hall->settings().PokazHint ? hint : QString());
        m_panelActions[i]->setText(hint.trimmed());
        if (QWidget *w = m_toolBar1->widgetForAction(m_panelActions[i]))
            w->setAccessibleName(hint.trimmed());
        for (QToolBar *bar : {m_toolBar2, m_toolBar3})
            if (QWidget *w = bar->widgetForAction(m_panelActions[i]))
                w->setAccessibleName(hint.trimmed());
    }
}

void MainWindow::updateTitle()
{
    QApplication::setApplicationDisplayName(QString());
    setWindowTitle(mainWindowCaption(m_hall->settings(), m_adminName));
}

void MainWindow::updateDateLine()
{
    const QDateTime now = datetime::toQDateTime(m_hall->clock().currentTime());
    const int weekday = now.date().dayOfWeek(); // Monday = 1
    m_status2->setText(QLatin1Char(' ') + Msg(msg::Today) + QStringLiteral("  ") +
                       Msg(CaptionLines::kWeekdayFirst + weekday - 1) + QStringLiteral("  ") +
                       now.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ") +
                       now.toString(QStringLiteral("hh:mm:ss")));
    fitStatusPanels();
}

// The date line always fits its text (the widest weekday and time included); the mode
// and the title panels share the rest of the width.
void MainWindow::fitStatusPanels()
{
    const int third = width() / 3 - 20;
    // The size hint counts the style's padding and frame beside the text itself.
    const int text =
        m_status2->sizeHint().width() + m_status2->fontMetrics().horizontalAdvance(QStringLiteral("  "));
    m_status2->setMinimumWidth(std::max(third, text));
    m_status1->setMinimumWidth(std::max(0, std::min(third, width() - m_status2->minimumWidth() - 60)));
}

void MainWindow::tickClock()
{
    ++m_seconds;
    updateDateLine();
}

void MainWindow::setStatusMode(int item)
{
    const int lines[] = {msg::GameWindowStatus, msg::CashStatus, msg::SettingsModeStatus};
    m_status1->setText(Msg(lines[item]));
    m_gauge->setVisible(item == 1);
    m_selectingItem = true;
    m_panelActions[item]->setChecked(true);
    m_selectingItem = false;
}

// The status line and the control panel say the current mode; the welcome page has
// no item of its own, so none is selected and the game-window item can be chosen.
void MainWindow::showModeInPanel()
{
    switch (m_mode) {
    case GameWindow:
        setStatusMode(0);
        break;
    case Cash:
        setStatusMode(1);
        break;
    case Settings:
        setStatusMode(2);
        break;
    default:
        m_status1->clear();
        m_gauge->setVisible(false);
        m_selectingItem = true;
        for (QAction *a : m_modeActions->actions())
            a->setChecked(false);
        m_selectingItem = false;
        break;
    }
}

void MainWindow::showPage(Page page)
{
    m_pageControl->setCurrentIndex(page);
}

// ---- operating modes -----------------------------------------------------------

void MainWindow::EnterGameWindowMode()
{
    updateTitle();
    m_mode = GameWindow;
    showPage(PageGameWindow);
    m_adminId = 0;
    m_adminName.clear();
    startAdministratorLogin();
    updateTitle();
    setStatusMode(0);
    // Full screen again after the cash desk or the settings left it (the first showing
    // goes full screen by itself).
    if (!m_firstShow && m_hall->settings().Check_AutRasVesEkran)
        EnterFullScreen();
    m_tiles->enterGameWindow();
    setGameWindowKeys(true);
    m_prompter->ClickSound();
    Q_EMIT modeChanged(m_mode);
}

void MainWindow::EnterCashMode()
{
    if (m_passwords->cashModeDenied()) {
        showModeInPanel(); // a wrong password leaves the mode as it was
        return;
    }
    m_mode = Cash;
    updateTitle();
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        LeaveFullScreen();
    setGameWindowKeys(false);
    m_tiles->stopAllVideos();
    m_withdraw->setEnabled(m_hall->settings().CheckBox_RazrIzyt_Deneg);
    m_deposit->setEnabled(m_hall->settings().CheckBox_RazrIzyt_Deneg);
    showPage(PageCash);
    setStatusMode(1);
    m_prompter->ClickSound();
    Q_EMIT modeChanged(m_mode);
}

void MainWindow::EnterSettingsMode()
{
    if (m_passwords->settingsModeDenied()) {
        showModeInPanel(); // a wrong password leaves the mode as it was
        return;
    }
    updateTitle();
    m_mode = Settings;
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        LeaveFullScreen();
    setGameWindowKeys(false);
    m_tiles->stopAllVideos();
    m_hall->refreshSettingsFromState();
    m_settingsPages->FillSettingsPage(m_hall->settings());
    m_gamesPage->loadColumnWidths();
    m_gamesPage->refreshList();
    fillEstablishments();
    updateDatabasePage();
    fillCameraList();
    showPage(PageSettings);
    setStatusMode(2);
    if (!m_firstShow)
        m_settingsPages->findChild<QWidget *>(QStringLiteral("LinkBar_Nastr"))->setFocus();
    m_prompter->ClickSound();
    Q_EMIT modeChanged(m_mode);
}

// ---- settings ------------------------------------------------------------------

bool MainWindow::SaveSettings(bool withLogEntry)
{
    storeWindowState();
    return m_hall->saveSettings(withLogEntry);
}

// The window's part of the settings: column widths, geometry and the mode.
void MainWindow::storeWindowState()
{
    SettingsData &settings = m_hall->settings();
    m_settingsPages->readColumnWidths(settings);
    m_gamesPage->saveColumnWidths();
    m_cardsPage->saveColumnWidths();
    const QRect g = normalGeometry();
    settings.windowLeft = g.left();
    settings.windowTop = g.top();
    settings.windowWidth = g.width();
    settings.windowHeight = g.height();
    settings.operatingMode = m_mode;
}

bool MainWindow::applySettingsPageAndSideEffects()
{
    AppliedChanges changes;
    if (!m_settingsPages->ApplySettingsPage(m_hall->settings(), *m_prompter, changes))
        return false;
    if (changes.languageChanged) {
        ApplyLanguage();
        m_status1->setText(Msg(msg::SettingsStatus));
    }
    m_hall->settingsApplied(Hall::Applied{changes.logSwitchedOff, changes.logSwitchedOn});
    applyWindowSettings();
    applyAccessSettings();
    m_prompter->ClickSound();
    return true;
}

// What the window shows of the settings: prices, control panel, hints, timers, the
// report links, the locks, the title and the skin.
void MainWindow::applyWindowSettings()
{
    const SettingsData &settings = m_hall->settings();
    m_questions->setPriceSuffix(PriceSuffix(settings));
    PaymentDialog::Options payment;
    payment.touch = settings.CheckBox_IspSensor;
    payment.keypadOpacity = settings.SpinEdit_ProzKl;
    payment.terminal = m_hall->drivers().terminal(); // null before the first showing or when it failed
    payment.useTerminal = settings.Check_IspPayCARD && payment.terminal;
    payment.currency = settings.Edit_KodVal;
    payment.tileCaptionFontSize = settings.font1.Si;
    m_questions->setPaymentOptions(payment);
    applyControlPanelLook();
    applyHints();
    applyMotionTimer();
    m_reportBar->item(3)->setHidden(!settings.CheckBox_IspDK);
    m_reportBar->item(4)->setHidden(!settings.CheckBox_VestiLog);
    m_panelActions[0]->setEnabled(!m_hall->workLocked());
    m_panelActions[1]->setEnabled(!m_hall->workLocked());
    updateDatabasePage();
    updateTitle();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        applySkin(*app, settings.skinIndex);
}

void MainWindow::ApplyLanguage()
{
    DialogLanguage::apply(m_hall->settings().languageIndex);
    // The table: the language file when it is valid, otherwise the built-in one.
    bool fromFile = false;
    if (!m_hall->settings().Edit_lang.isEmpty()) {
        const QString path = Language::languageFilePath(m_hall->settings().Edit_lang, m_env.dataFolder);
        int badLine = -1;
        if (!QFileInfo::exists(path)) {
            m_hall->settings().Edit_lang.clear();
        } else if (m_messages.loadLanguageFile(path, badLine)) {
            fromFile = true;
        } else {
            m_hall->settings().Edit_lang.clear();
            m_messages.useBuiltIn(m_hall->settings().languageIndex);
            m_prompter->ShowWarning(Language::fileErrorText(badLine));
        }
    }
    if (!fromFile)
        m_messages.useBuiltIn(m_hall->settings().languageIndex);

    // Captions: the first text that comes back empty or too long stops the step.
    auto apply = [this](QObject *target, int index, const QString &text) {
        if (auto *tabs = qobject_cast<QTabWidget *>(target); tabs && index >= 0) {
            tabs->setTabText(index, text);
        } else if (auto *tree = qobject_cast<QTreeWidget *>(target); tree && index >= 0) {
            if (index < tree->columnCount())
                tree->headerItem()->setText(index, text);
        } else if (auto *list = qobject_cast<QListWidget *>(target); list && index >= 0) {
            if (index < list->count())
                list->item(index)->setText(text);
        } else if (auto *bar = qobject_cast<QToolBar *>(target); bar && index >= 0) {
            const auto acts = bar->actions();
            if (index < acts.size())
                acts[index]->setToolTip(text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(target)) {
            button->setText(text);
        } else if (auto *label = qobject_cast<QLabel *>(target)) {
            label->setText(text);
        } else if (auto *box = qobject_cast<QGroupBox *>(target)) {
            box->setTitle(text);
        } else if (auto *action = qobject_cast<QAction *>(target)) {
            action->setText(text);
        }
    };
    auto msgMax = [this](int line, int max, bool &stop) {
        const QString t = Msg(line);
        if (t.size() > max) {
            m_prompter->ShowWarning(Language::fileErrorText(line));
            stop = true;
            return QString();
        }
        if (t.isEmpty())
            stop = true;
        return t;
    };
    bool stop = false;
    const QString welcome = msgMax(CaptionLines::kWelcome, CaptionLines::kWelcomeMax, stop);
    if (!stop)
        m_welcomeLabels[0]->setText(welcome + QStringLiteral(" ") + QLatin1String(kProductTitle));
    const QString hint =
        stop ? QString() : msgMax(CaptionLines::kWelcomeHint, CaptionLines::kWelcomeMax, stop);
    if (!stop) {
        findChild<QPushButton *>(QStringLiteral("Button_Priv"))->setText(hint);
        m_logo->setToolTip(QLatin1Char(' ') + hint + QLatin1Char(' '));
    }
    const QString maker = stop ? QString() : msgMax(CaptionLines::kMaker, CaptionLines::kMakerMax, stop);
    if (!stop)
        m_welcomeLabels[1]->setText(
            maker + QLatin1Char(' ') +
            m_ini->value(QStringLiteral("maker/name"), QStringLiteral("Kiosk Works")).toString());
    const QString release =
        stop ? QString() : msgMax(CaptionLines::kReleaseDate, CaptionLines::kMakerMax, stop);
    if (!stop)
        m_welcomeLabels[2]->setText(release + QStringLiteral(" 15.12.2026"));
    if (!stop && m_logo->pixmap().isNull())
        m_welcomeLabels[3]->setText(Msg(14));
    if (!stop)
        applyHints();
    for (const CaptionEntry &e : captionEntries()) {
        if (stop)
            break;
        QString name = QLatin1String(e.objectName);
        if (name.contains(QLatin1Char('/')))
            continue; // a dialog's caption: the dialog applies it when it opens
        int index = -1;
        if (const qsizetype hash = name.indexOf(QLatin1Char('#')); hash >= 0) {
            index = name.mid(hash + 1).toInt();
            name.truncate(hash);
        }
        const QString t = msgMax(e.line, e.maxLength, stop);
        if (stop)
            break;
        // The settings tabs are pages of the tab widget; find them there.
        if (QObject *page = findChild<QWidget *>(name);
            page && page->parent() && qobject_cast<QStackedWidget *>(page->parent()) &&
            qobject_cast<QTabWidget *>(page->parent()->parent()) && index < 0) {
            auto *tabs = static_cast<QTabWidget *>(page->parent()->parent());
            tabs->setTabText(tabs->indexOf(static_cast<QWidget *>(page)), t);
            continue;
        }
        QObject *target = findChild<QObject *>(name);
        if (!target)
            continue;
        // An edit, spin or combo box shows its caption on the label beside it.
        if (index < 0 && (qobject_cast<QLineEdit *>(target) || qobject_cast<QAbstractSpinBox *>(target) ||
                          qobject_cast<QComboBox *>(target))) {
            if (auto *label = findChild<QLabel *>(name + QStringLiteral("_Label")))
                label->setText(t);
            static_cast<QWidget *>(target)->setAccessibleName(t);
            continue;
        }
        apply(target, index, t);
    }
    if (!stop)
        m_status1->setText(Msg(m_mode == Cash       ? msg::CashStatus
                               : m_mode == Settings ? msg::SettingsModeStatus
                                                    : msg::GameWindowStatus));
}

void MainWindow::saveLanguageFile()
{
    const QString path = QFileDialog::getSaveFileName(
        this, Msg(msg::SaveLanguageTitle), WithBackslash(m_env.dataFolder) + QStringLiteral("language.lng"),
        QStringLiteral("Language (*.lng)"));
    if (path.isEmpty())
        return;
    if (m_messages.saveLanguageFile(path))
        m_prompter->ShowInformation(Msg(msg::LanguageSaved));
    else
        m_prompter->ShowWarning(Msg(msg::SaveFailed));
}

void MainWindow::chooseSkin()
{
    QStringList names;
    int current = 0;
    for (const Skin &s : skins()) {
        const int i = int(names.size());
        const QString msg = Msg(msg::SkinFirst + i);
        names.append(msg.isEmpty() ? QString::fromUtf8(s.name) : msg);
        if (s.index == m_hall->settings().skinIndex)
            current = i;
    }
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, Msg(msg::SkinChoiceTitle), QString(), names, current, false, &ok);
    if (!ok)
        return;
    m_hall->settings().skinIndex = skins()[size_t(names.indexOf(chosen))].index;
    m_hall->markSettingsChanged();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        applySkin(*app, m_hall->settings().skinIndex);
}

void MainWindow::openHelp()
{
    const QString help =
        WithBackslash(m_env.dataFolder) +
        m_ini->value(QStringLiteral("help/file"), QStringLiteral("Vimbo_help17.chm")).toString();
    QDesktopServices::openUrl(QUrl::fromLocalFile(help));
    m_prompter->ClickSound();
}

void MainWindow::openMakerLink(const char *key)
{
    const QString value = m_ini->value(QLatin1String(key)).toString();
    if (value.isEmpty())
        return;
    const bool mail = QLatin1String(key) == QLatin1String("maker/support_address");
    QDesktopServices::openUrl(QUrl(mail ? QStringLiteral("mailto:") + value : value));
}

// ---- window events -------------------------------------------------------------

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    // The fiscal-registrar and card-terminal driver objects (messages 1060 and 1188 for
    // those that cannot be created); the payment dialog gets the terminal.
    m_hall->createDrivers(winId());
    applyWindowSettings();
    m_firstShow = false;
    m_hall->log().logEvent(ActionCode::ProgramStarted);
    // The start e-mail, when that is on.
    m_hall->mail().notices().programStarted();
    if (m_hall->settings().Check_AutRasVesEkran) // once the showing is done
        QMetaObject::invokeMethod(this, &MainWindow::EnterFullScreen, Qt::QueuedConnection);
    timer("Timer_ActivGlForm")->start();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_status1)
        fitStatusPanels();
    if (m_tiles && m_mode == GameWindow)
        m_tiles->relayout();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The welcome picture and its labels open the game window.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == m_logo || m_welcomeLabels.contains(static_cast<QLabel *>(watched)))) {
        EnterGameWindowMode();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::runStopOrder()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // Event 2, then the running play is finished by its owner, then the settings.
    storeWindowState();
    updateAutostartEntry();
    m_hall->stop();
    for (QTimer *t : findChildren<QTimer *>())
        t->stop();
    QApplication::restoreOverrideCursor();
    unsetCursor();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!closeAllowed()) {
        event->ignore(); // the program-close password was not given
        return;
    }
    runStopOrder();
    event->accept();
}
