// The main window's part in a play: the catalogue, the orders, the game session and
// the global Delete key, built once after the settings are loaded.
#include "KioskServices.h"
#include "TAForm1.h"
#include "app/Helpers.h"
#include "app/Prompter.h"
#include "cashdesk/Orders.h"
#include "cashdesk/ui/DialogOrderQuestions.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "games/Catalogue.h"
#include "games/GameSession.h"
#include "games/ui/GameWindow.h"
#include "games/ui/GamesPage.h"
#include "platform/GlobalKeys.h"

#include <QAction>
#include <QLayout>
#include <QTabWidget>
#include <QInputDialog>
#include <QLineEdit>

void KioskOrderHooks::registerFiscalReceipt(const AListOplIIgri &)
{
    // No fiscal-registrar driver is installed on this system: the option is switched
    // off with message 1060 when the window is first shown, so this is not reached.
}

void KioskOrderHooks::printReceipt(const AListOplIIgri &order, int)
{
    // The copies and the printer come from the receipt's own settings.
    if (m_print)
        m_print(order);
}

void KioskOrderHooks::sendGameMail(const AListOplIIgri &)
{
    // E-mail notices are not part of this program yet; the option has no effect.
}

OrderSettings TAForm1::orderSettings() const
{
    const SettingsData &s = m_settings;
    OrderSettings o;
    o.dataFolder = m_env.dataFolder;
    o.roundingMode = s.priceRounding;
    o.serverMode = m_services.database && m_services.database->isServerMode();
    o.CheckBox_IspDK = s.CheckBox_IspDK;
    o.Check_IgrpoDK = s.Check_IgrpoDK;
    o.Check_ZapIgrMenAvans = s.Check_ZapIgrMenAvans;
    o.growingDiscount = s.discountKind == 1;
    o.CheckBox_IspSposOpl = s.CheckBox_IspSposOpl;
    o.paymentMoment = OrderSettings::PaymentMoment(std::min<int>(s.paymentMoment, 2));
    o.Check_RabAntiKafe = s.Check_RabAntiKafe;
    o.Check_IspFisReg = s.Check_IspFisReg;
    o.SpinEdit_KolCopChek = s.SpinEdit_KolCopChek;
    o.Check_OtprEmailVV = s.Check_OtprEmailVV;
    o.mailSettingsComplete = !s.Edit_PNLogin.isEmpty() && !s.PasswordEdit_PNParol.isEmpty()
                             && !s.Edit_PNEmail.isEmpty() && !s.Edit_PNHost.isEmpty();
    o.CheckBox_IstorZakz = s.CheckBox_IstorZakz;
    o.SpinEdit_IstorZakz = s.SpinEdit_IstorZakz;
    o.Check_Kol_SchetB = s.Check_Kol_SchetB;
    o.SpinEdit_Kol_Schet = s.SpinEdit_Kol_Schet;
    return o;
}

DbSettings TAForm1::dbSettings() const
{
    const SettingsData &s = m_settings;
    DbSettings d;
    d.mode = s.databaseMode == 2 ? DatabaseMode::Server : DatabaseMode::Local;
    d.serverAddress = s.Edit_IPServer;
    d.port = s.SpinEdit_Portt;
    d.databaseFile = s.Edit_FileBD;
    d.establishmentId = s.establishmentId;
    d.establishmentName = s.Edit_Name_Zavd;
    d.singleCardBase = s.CheckBox_EdinBDDK;
    d.photosOnlyFromDatabase = s.CheckBox_FotoBD;
    d.forbidWorkWithoutServer = s.CheckBox_ZaprRabProg;
    d.antiCafeHandOver = s.Check_RabAntiKafe;
    d.showOnlyOwnLogs = s.CheckBox_LogSvoi;
    d.messages = s.databaseMessages == 1 ? MessageDelivery::Message : MessageDelivery::Popup;
    d.logOn = s.CheckBox_VestiLog;
    d.logDays = s.SpinEdit_VestiLogD;
    d.photoLogOn = s.CheckBox_VestiFotoLog;
    d.photoLogMode = s.photoTrigger == 1 ? PhotoLogMode::OnMotion : PhotoLogMode::OnAction;
    d.photoLogIntervalS = s.SpinEdit_FotoLogTimer;
    d.photoLogSensitivity = s.TrackEdit_FotoLogChustv;
    d.photoLogCamera = s.photoLogCamera;
    d.photoLogFolder = s.Edit_FotoLogMesto;
    return d;
}

MarkSettings TAForm1::markSettings() const
{
    return MarkSettings{m_settings.Check_KolDnNew, m_settings.Spin_KolDnNewI, m_settings.Check_KolHit,
                        m_settings.Spin_KolHitI};
}

void TAForm1::connectDatabase()
{
    Database *db = m_services.database;
    if (!db)
        return;
    db->setSettings(dbSettings());
    // An unreachable server: local mode for this run, or the end of the program.
    if (db->connectAtStart() == Database::Outcome::EndProgram) {
        m_endRequested = true;
        return;
    }
    if (db->isServerMode())
        db->loadEstablishments();
    if (m_services.logWriter)
        m_services.logWriter->pruneAtStart(db->TekVremya());
    connect(db, &Database::establishmentChanged, this, [this](qint32 id) {
        m_settings.establishmentId = id;
        m_settingsChanged = true;
    });
}

void TAForm1::buildPlay()
{
    m_catalogue = std::make_unique<Catalogue>(
        m_env.dataFolder, m_clock, *m_prompter, m_log, [this](double v) { return m_money.OkrugSumm(v); },
        this);
    m_hooks = std::make_unique<KioskOrderHooks>(*m_prompter);
    m_money.setMode(m_settings.priceRounding);
    m_questions = std::make_unique<DialogOrderQuestions>(this, m_money, *m_prompter, m_log);
    m_orders = std::make_unique<Orders>(m_clock, *m_questions, *m_hooks, m_settings.clients, m_settings.ladder);
    m_orders->setSettings(orderSettings());
    m_questions->setPriceSuffix(PriceSuffix(m_settings));
    m_session = std::make_unique<GameSession>(*m_catalogue, *m_orders, *m_questions, m_clock, m_log, *m_prompter, this);
    connect(m_catalogue.get(), &Catalogue::changed, this, [this] { m_settingsChanged = true; });

    // The game window's tiles and the games page of the settings.
    m_tiles = new ::GameWindow(*m_catalogue, m_settings, m_money, *m_prompter, m_env.dataFolder);
    m_gameWindow->layout()->setContentsMargins(0, 0, 0, 0);
    m_gameWindow->layout()->addWidget(m_tiles);
    m_gamesPage = new GamesPage(*m_catalogue, m_settings, m_money, *m_prompter, m_sortState, m_env.dataFolder);
    m_settingsPages->setGamesPage(m_gamesPage);
    connect(m_tiles, &::GameWindow::tileDoubleClicked, this, [this](int game) { m_session->launchFromTile(game); });
    connect(m_tiles, &::GameWindow::settingsChanged, this, [this] { m_settingsChanged = true; });
    connect(m_gamesPage, &GamesPage::settingsChanged, this, [this] { m_settingsChanged = true; });
    connect(m_gamesPage, &GamesPage::testStartRequested, this, [this](int game) { m_session->testStart(game); });
    connect(m_settingsPages->pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(SettingsPageId::Games))
            m_gamesPage->refreshList();
    });
    // Previews yield to the game.
    connect(m_session.get(), &GameSession::videosPause, this, [this] {
        m_tiles->setGameRunning(true);
        m_tiles->pauseAllVideos();
    });
    connect(m_session.get(), &GameSession::videosResume, this, [this] {
        m_tiles->setGameRunning(false);
        m_tiles->resumeAllVideos();
    });

    // The game-start password.
    m_session->setPasswordCheck([this] {
        if (!m_settings.CheckBox_ParolZapIgr || m_settings.Password_ParolZapIgr.isEmpty())
            return true;
        bool ok = false;
        const QString typed = QInputDialog::getText(this, QString(), QString(), QLineEdit::Password, QString(), &ok);
        return ok && digitsOnly(typed) == m_settings.Password_ParolZapIgr;
    });
    // F1..F12 start the game bound to the key.
    connect(this, &TAForm1::hotKeyPressed, m_session.get(), [this](int key) { m_session->launchByHotKey(key); });
    // The window comes back to the front after a play.
    connect(m_session.get(), &GameSession::stayOnTop, this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    connect(m_session.get(), &GameSession::activateMainWindow, this, [this] { timer("Timer_ActivGlForm")->start(); });
    // Closing the window ends the running play.
    connect(this, &TAForm1::stopping, m_session.get(), [this] { m_session->stopGames(false); });
    // Delete stops the running play while the game window is shown, even when a game
    // has the keyboard.
    m_keys = new GlobalKeys(this);
    connect(m_keys, &GlobalKeys::pressed, this, [this](unsigned long keysym) {
        if (keysym == GlobalKeys::kDelete && m_mode == GameWindow)
            m_session->stopGames(true);
    });
}

void TAForm1::loadCatalogueAndHistory()
{
    m_catalogue->load(markSettings());
    m_orders->setSettings(orderSettings());
    m_orders->ChtenieIstr();
}

void TAForm1::setGameWindowKeys(bool on)
{
    m_session->setGameWindowMode(on);
    if (on)
        m_keys->start({GlobalKeys::kDelete});
    else
        m_keys->stop();
}
