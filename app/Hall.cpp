#include "app/Hall.h"

#include "app/HallLedger.h"
#include "app/HallMail.h"
#include "app/HallMedia.h"
#include "cards/CardRegistry.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/FiscalRegistrar.h"
#include "cashdesk/Orders.h"
#include "core/EventLog.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "db/InstallSettings.h"
#include "db/PhotoLog.h"
#include "games/GameSession.h"
#include "mail/MailNotices.h"
#include "mail/MailSettings.h"
#include "media/PlayRecorder.h"
#include "media/RecorderSettings.h"
#include "media/ScreenRecorder.h"
#include "platform/KeyStore.h"
#include "reports/OrderReports.h"
#include "reports/Receipt.h"
#include "storage/SettingsFile.h"

#include <QDir>
#include <algorithm>

Hall::Hall(HallEnvironment env, ProgramClock &clock, EventLog &log, Prompter &prompter,
           OrderQuestions &questions, Services services, QObject *parent)
    : QObject(parent), m_env(std::move(env)), m_clock(clock), m_log(log), m_prompter(prompter),
      m_questions(questions), m_services(services)
{
    // The photo folder for client photos.
    QDir(m_env.dataFolder).mkpath(QString::fromLatin1(settingsfile::kPhotoFolderName));

    // The catalogue prices round with the hall's money rounding.
    m_catalogue = std::make_unique<Catalogue>(
        m_env.dataFolder, m_clock, m_prompter, m_log, [this](double v) { return m_money.roundAmount(v); },
        this);
    // The orders update the card holders and read the ladder of the settings in place.
    m_orders = std::make_unique<Orders>(m_clock, m_questions, m_hooks, m_settings.clients, m_settings.ladder);
    // The card registry and the ladder of the settings; a change is saved with them.
    m_cards = std::make_unique<CardRegistry>(m_settings, m_env.dataFolder, m_clock, m_prompter, m_log,
                                             m_money, m_services.database);
    m_cards->setChangedCallback([this] { m_settingsChanged = true; });
    // One play at a time over the catalogue and the orders.
    m_session =
        std::make_unique<GameSession>(*m_catalogue, *m_orders, m_questions, m_clock, m_log, m_prompter, this);
    // Background music, the idle advertising and the enlarged video around the game window.
    m_media = std::make_unique<HallMedia>(m_settings, *m_session, *m_catalogue, m_env.dataFolder, this);
    // The webcam photo log.
    m_photoLog = std::make_unique<PhotoLog>(m_env.dataFolder, m_clock);
    // The screen is filmed from the start of each play to its end, when recording is on.
    m_recorder = std::make_unique<ScreenRecorder>(m_prompter);
    m_playRecorder = std::make_unique<PlayRecorder>(*m_recorder);
    connect(m_session.get(), &GameSession::playStarting, m_playRecorder.get(), &PlayRecorder::playStarted);
    connect(m_session.get(), &GameSession::playFinished, m_playRecorder.get(), &PlayRecorder::playFinished);

    // Receipts and reports read the money texts and the invoice form of the orders.
    m_reportFormat.amountText = [this](double v) { return m_money.amountText(v); };
    m_reportFormat.roundAmount = [this](double v) { return m_money.roundAmount(v); };
    m_reportFormat.invoiceText = [this](const QString &number) { return m_orders->invoiceText(number); };
    m_receipt = std::make_unique<Receipt>(m_reportSettings, m_reportFormat, &m_log, m_env.dataFolder);
    m_reports = std::make_unique<OrderReports>(m_reportSettings, m_reportFormat, m_clock);
    m_reports->setSources(&m_orders->history().orders, &m_orders->history().cashDays);
    // The paper receipt of every paid order.
    m_hooks.setReceiptPrinter([this](const Order &order) { m_receipt->printForOrder(order); });
    // A history that cannot be written: message 66 once, and a line in the system journal
    // (the event log records actions, not faults); the hall goes on and the next save retries.
    m_hooks.setHistoryFailureNotice([this](const QString &path) {
        qWarning("order history not saved: %s", qUtf8Printable(path));
        m_prompter.ShowWarning(Msg(msg::SaveFailed));
    });
    // The card registry lives in the settings file (local mode): a payment that spent a
    // holder's advance or raised the holder's sums is kept at once, not at the next save.
    // Only that file is written; other unsaved changes keep their mark for the next save.
    m_hooks.setCardRegistrySaver([this] {
        if (!serverMode())
            writeSettingsFile();
    });

    // A catalogue change is saved with the settings.
    connect(m_catalogue.get(), &Catalogue::changed, this, [this] { m_settingsChanged = true; });
    if (Database *db = m_services.database) {
        // An establishment switch is stored in the settings.
        connect(db, &Database::establishmentChanged, this, [this](qint32 id) {
            m_settings.establishmentId = id;
            m_settingsChanged = true;
        });
        // The server is gone for this run: orders, history and reports work locally.
        connect(db, &Database::switchedToLocal, this, [this] {
            m_orders->setSettings(orderSettings());
            m_reportSettings.serverMode = false;
            Q_EMIT switchedToLocal();
        });
    }
    // The action photo of every logged event, when the photo log takes photos on actions.
    if (m_services.logWriter)
        m_services.logWriter->setPhotoHook([this](double time) {
            if (m_settings.CheckBox_VestiLog && m_settings.CheckBox_VestiFotoLog &&
                m_settings.photoTrigger == 0)
                m_photoLog->snapshotOnAction(time);
        });
    // Closing the hall ends the running play.
    connect(this, &Hall::stopping, m_session.get(), [this] { m_session->stopGames(false); });
    // The drivers, the fiscal registrar and the cash-day operations.
    buildCashDesk();
    // E-mail notices and the close-of-cash workbook; the played game's e-mail to the visitor.
    m_mail = std::make_unique<HallMail>(*this);
    m_hooks.setGameMail([this](const Order &order) { m_mail->notices().gameMail(order); });
}

Hall::~Hall() = default;

// ---- the start order -------------------------------------------------------------

void Hall::loadSettings()
{
    m_startTime = m_clock.currentTime();
    SettingsLoadContext context{m_env.dataFolder, m_env.screen};
    const QString path = WithBackslash(m_env.dataFolder) + QLatin1String(settingsfile::kFileName);
    if (loadSettingsFile(path, context, m_settings) != recordfile::ReadStatus::Ok) {
        // Without a usable file the defaults take the same bounds a stored file gets on
        // reading, so what the first save writes reads back exactly as it is in memory.
        SettingsData defaults = m_settings;
        parseSettingsImage(buildSettingsImage(defaults), m_settings, m_env.screen);
    }
    applySettingsLoadRules(m_settings, context);
    m_money.setMode(m_settings.priceRounding);
}

bool Hall::connectDatabase()
{
    Database *db = m_services.database;
    if (!db)
        return true;
    m_connectedWith = dbSettings();
    db->setSettings(m_connectedWith);
    // An unreachable server: local mode for this run, or the end of the program.
    if (db->connectAtStart() == Database::Outcome::EndProgram)
        return false;
    if (db->isServerMode()) {
        db->loadEstablishments();
        startLedger();
    }
    if (m_services.logWriter)
        m_services.logWriter->pruneAtStart(db->currentTime());
    return true;
}

void Hall::loadCatalogueAndHistory()
{
    m_catalogue->load(markSettings());
    m_orders->setSettings(orderSettings());
    // The invoice counter comes from the settings (or their start value); a history
    // file that is read replaces it.
    int32_t counter =
        m_settings.CheckBox_NNomChetaB ? m_settings.SpinEdit_NNomCheta : m_settings.SpinEdit_NomCheta;
    if (counter < 1 || counter > 999999)
        counter = 1;
    m_orders->setInvoiceCounter(counter);
    m_orders->loadHistory();
    openJournals(); // the journal's report, the paid play a crash cut off
    // The growing-discount counters are reset once at start when their month or year is over.
    m_cards->resetCountersWhenDue();
    m_settings.SpinEdit_NomCheta = m_orders->invoiceCounter();
    m_cashDesk->recomputeTotals(); // the totals run from the last closed day
    resumeLedger();
    loadReportTemplates();
}

void Hall::startDevices()
{
    applyPhotoLog(true);
    applyRecorder();
}

void Hall::applyRecorder()
{
    // With recording on, the encoders are probed here rather than at a play's start.
    m_playRecorder->setSettings(RecorderSettings::from(m_settings));
}

// ---- settings ----------------------------------------------------------------------

bool Hall::saveSettings(bool withLogEntry)
{
    m_catalogue->save();
    if (!writeSettingsFile())
        return false;
    m_settingsChanged = false;
    if (withLogEntry)
        m_log.logEvent(ActionCode::SettingsSaved);
    return true;
}

bool Hall::writeSettingsFile()
{
    // The invoice digits may have been raised by an order; the last invoice number is
    // kept in the settings too, so numbering goes on after a restart without a history.
    m_settings.SpinEdit_Kol_Schet = uint8_t(m_orders->settings().SpinEdit_Kol_Schet);
    refreshSettingsFromState();
    const QString path = WithBackslash(m_env.dataFolder) + QLatin1String(settingsfile::kFileName);
    const auto status = saveSettingsFile(path, m_settings);
    if (status == recordfile::WriteStatus::TooLittleData)
        m_prompter.ShowWarning(Msg(msg::TooLittleData));
    else if (status == recordfile::WriteStatus::IoError)
        m_prompter.ShowWarning(Msg(msg::SaveFailed));
    return status == recordfile::WriteStatus::Ok;
}

void Hall::settingsApplied(const Applied &applied)
{
    m_money.setMode(m_settings.priceRounding);
    m_orders->setSettings(orderSettings());
    m_orders->setInvoiceCounter(m_settings.SpinEdit_NomCheta); // the operator may set the last number
    if (Database *db = m_services.database) {
        const DbSettings wanted = dbSettings();
        if (wanted.sameConnectionAs(m_connectedWith)) {
            db->updateSettings(wanted); // the live mode stays what the connection made it
        } else {
            // Another server, port, file or mode: connect anew and reload the establishments.
            m_connectedWith = wanted;
            db->closeConnection();
            db->setSettings(wanted);
            if (db->connectAtStart() == Database::Outcome::Continue && db->isServerMode())
                db->loadEstablishments();
            m_orders->setSettings(orderSettings());
        }
    }
    applyPhotoLog(false);
    applyRecorder();
    m_media->settingsApplied();
    loadReportTemplates();
    if (applied.logSwitchedOff)
        m_log.logEvent(ActionCode::LogSwitchedOff);
    if (applied.logSwitchedOn)
        m_log.logEvent(ActionCode::LogSwitchedOn);
    m_log.logEvent(ActionCode::SettingsApplied);
    m_settingsChanged = true;
}

void Hall::refreshSettingsFromState()
{
    m_settings.SpinEdit_NomCheta = m_orders->invoiceCounter();
}

bool Hall::serverMode() const
{
    return m_services.database && m_services.database->isServerMode();
}

void Hall::tileClicked(int gameIndex)
{
    visitorActive();
    showEnlargedVideo(gameIndex); // names the game the current one
}

void Hall::showEnlargedVideo(int gameIndex)
{
    m_session->pointAt(gameIndex);
    m_media->requestEnlargedVideo(gameIndex);
}

void Hall::visitorActive()
{
    m_media->visitorActive();
}

void Hall::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // Event 2, then the running play is finished by its owner, then the settings.
    m_log.logEvent(ActionCode::ProgramEnded);
    m_media->leaveGameWindow(); // the music stops with the program
    Q_EMIT stopping();
    m_playRecorder->shutdown(); // a recording still running is finished, playable
    finishHistoryWrites();      // Istr.v17 holds every order before the program ends
    if (m_ledger)
        m_ledger->stop(); // what was not sent waits in its journal for the next start
    saveSettings(false);
}

// ---- the subsystems' settings ------------------------------------------------------

OrderSettings Hall::orderSettings() const
{
    const SettingsData &s = m_settings;
    OrderSettings o;
    o.dataFolder = m_env.dataFolder;
    o.roundingMode = s.priceRounding;
    o.serverMode = serverMode();
    o.CheckBox_IspDK = s.CheckBox_IspDK;
    o.Check_IgrpoDK = s.Check_IgrpoDK;
    o.Check_ZapIgrMenAvans = s.Check_ZapIgrMenAvans;
    o.growingDiscount = s.discountKind == 1;
    o.CheckBox_IspSposOpl = s.CheckBox_IspSposOpl;
    o.paymentMoment = OrderSettings::PaymentMoment(std::min<int>(s.paymentMoment, 2));
    o.Check_RabAntiKafe = s.Check_RabAntiKafe;
    o.Check_IspFisReg = s.Check_IspFisReg;
    o.SpinEdit_KolCopChek = s.SpinEdit_KolCopChek;
    // The game e-mail is off for the run once the test mail found the settings incomplete.
    o.Check_OtprEmailVV = s.Check_OtprEmailVV && !(m_mail && m_mail->notices().visitorMailOff());
    o.mailSettingsComplete = mailsettings::complete(s);
    o.CheckBox_IstorZakz = s.CheckBox_IstorZakz;
    o.SpinEdit_IstorZakz = s.SpinEdit_IstorZakz;
    o.Check_Kol_SchetB = s.Check_Kol_SchetB;
    o.SpinEdit_Kol_Schet = s.SpinEdit_Kol_Schet;
    return o;
}

DbSettings Hall::dbSettings() const
{
    const SettingsData &s = m_settings;
    DbSettings d;
    d.mode = s.databaseMode == uint8_t(DatabaseMode::Server) ? DatabaseMode::Server : DatabaseMode::Local;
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
    d.messages = s.databaseMessages == uint8_t(MessageDelivery::Message) ? MessageDelivery::Message
                                                                         : MessageDelivery::Popup;
    d.logOn = s.CheckBox_VestiLog;
    d.logDays = s.SpinEdit_VestiLogD;
    d.photoLogOn = s.CheckBox_VestiFotoLog;
    d.photoLogMode =
        s.photoTrigger == uint8_t(PhotoLogMode::OnMotion) ? PhotoLogMode::OnMotion : PhotoLogMode::OnAction;
    d.photoLogIntervalS = s.SpinEdit_FotoLogTimer;
    d.photoLogSensitivity = s.TrackEdit_FotoLogChustv;
    d.photoLogCamera = s.photoLogCamera;
    d.photoLogFolder = s.Edit_FotoLogMesto;
    return d;
}

MarkSettings Hall::markSettings() const
{
    return MarkSettings{m_settings.Check_KolDnNew, m_settings.Spin_KolDnNewI, m_settings.Check_KolHit,
                        m_settings.Spin_KolHitI};
}

ReportSettings Hall::reportSettings() const
{
    const SettingsData &s = m_settings;
    ReportSettings r;
    r.Print_Y = !s.reportToScreen;
    r.reportPrinter = s.reportPrinter;
    r.receiptPrinter = s.receiptPrinter;
    r.SpinEdit_KolCopChek = s.SpinEdit_KolCopChek;
    r.EditF_Chek = s.EditF_Chek;
    r.closeOfCashTemplate = s.EditF_ZK;
    if (m_fontName && s.FontComboBox_ShriftOtch >= 0)
        if (const QString font = m_fontName(s.FontComboBox_ShriftOtch); !font.isEmpty())
            r.reportFont = font;
    r.Edit_Name_Firm = s.Edit_Name_Firm;
    r.Edit_Name_Zavd = s.Edit_Name_Zavd;
    r.Edit_INN_Zavd = s.Edit_INN_Zavd;
    r.Edit_Adr_Zavd = s.Edit_Adr_Zavd;
    r.DOLZN1 = s.Edit31;
    r.FIO_DOLZN1 = s.Edit32;
    r.DOLZN2 = s.Edit33;
    r.FIO_DOLZN2 = s.Edit34;
    r.DOLZN3 = s.Edit35;
    r.FIO_DOLZN3 = s.Edit36;
    r.CheckBox_PoslNadpB = s.CheckBox_PoslNadpB;
    r.Edit_PoslNadp = s.Edit_PoslNadp;
    r.CheckBox_Dob_DE = s.CheckBox_Dob_DE;
    if (!s.Edit_Dob_DES.isEmpty())
        r.currencyUnit = s.Edit_Dob_DES;
    r.CheckBox_PetDanDK = s.CheckBox_PetDanDK;
    r.CheckBox_IspSposOpl = s.CheckBox_IspSposOpl;
    r.cardsInUse = s.CheckBox_IspDK;
    r.serverMode = serverMode();
    r.handOverMode = s.Check_RabAntiKafe;
    r.CheckBox_DiapVrem = s.CheckBox_DiapVrem;
    r.SpinEdit_NachRab = s.SpinEdit_NachRab;
    r.SpinEdit_KonRab = s.SpinEdit_KonRab;
    return r;
}

void Hall::loadReportTemplates()
{
    m_reportSettings = reportSettings();
    m_settings.EditF_Chek = m_receipt->loadTemplate(m_settings.EditF_Chek);
    if (!m_settings.EditF_ZK.isEmpty() && !m_reports->loadCloseOfCashTemplate(m_settings.EditF_ZK))
        m_settings.EditF_ZK.clear();
    m_reportSettings.EditF_Chek = m_settings.EditF_Chek;
    m_reportSettings.closeOfCashTemplate = m_settings.EditF_ZK;
}

void Hall::setReportsToScreen(bool on)
{
    m_reportSettings.Print_Y = !on;
    if (on != m_settings.reportToScreen) {
        m_settings.reportToScreen = on;
        m_settingsChanged = true;
    }
}

// ---- the photo log -------------------------------------------------------------------

bool Hall::motionWatchOn() const
{
    return m_settings.CheckBox_VestiLog && m_settings.CheckBox_VestiFotoLog &&
           m_settings.photoTrigger == uint8_t(PhotoLogMode::OnMotion) && m_photoLog->cameraIndex() >= 0;
}

int Hall::motionIntervalMs() const
{
    return PhotoLog::motionIntervalMs(std::max<int>(2, m_settings.SpinEdit_FotoLogTimer));
}

void Hall::applyPhotoLog(bool atStart)
{
    const bool on = m_settings.CheckBox_VestiLog && m_settings.CheckBox_VestiFotoLog;
    m_photoLog->setPlaceSetting(m_settings.Edit_FotoLogMesto);
    m_photoLog->setSensitivity(m_settings.TrackEdit_FotoLogChustv);
    if (on)
        m_photoLog->selectCamera(m_settings.photoLogCamera);
    else
        m_photoLog->camera().close();
    // Retention of the photos, at start when the log and the photo log are on.
    if (atStart && on)
        PhotoLog::prunePhotos(PhotoLog::place(m_settings.Edit_FotoLogMesto, m_env.dataFolder),
                              m_clock.currentTime(), m_settings.SpinEdit_VestiLogD);
}

// ---- the cash desk and its devices ---------------------------------------------------

void Hall::buildCashDesk()
{
    DriverLibrary::Places places;
    places.driversFolder = DriverLibrary::programDriversFolder();
    places.keyStoreFile = platform::KeyStore::defaultFilePath();
    places.iniPath = InstallSettings(m_env.dataFolder).path();
    places.dataFolder = m_env.dataFolder;
    m_drivers = std::make_unique<DeviceDrivers>(places);
    m_registrar = std::make_unique<FiscalRegistrar>(*m_drivers, m_log, m_prompter, m_money);
    m_registrar->setInvoiceText([this](int32_t n) { return m_orders->invoiceText(QString::number(n)); });
    m_registrar->setFindClient([this](const QString &code) -> const CardHolder * {
        for (const CardHolder &c : m_settings.clients)
            if (c.Kod == code)
                return &c;
        return nullptr;
    });
    m_cashDesk = std::make_unique<CashDesk>(*m_orders, *m_registrar, m_prompter, m_log, m_clock);
    // The fiscal receipt of every paid order, with the settings of the moment.
    m_hooks.setFiscalRegistration([this](const Order &order) {
        m_registrar->setSettings(fiscalSettings());
        m_registrar->registerSale(order);
    });
    CashDeskServices services;
    services.closeOfCashReport = [this](const CashDay &day, bool) {
        // The workbook form: the workbook is saved and shown or printed; the report form is shown.
        if (m_settings.closeCashExport == 0)
            m_mail->closeOfCashWorkbook(day, true);
        else if (m_closePresenter)
            m_reports->showCloseOfCash(day, *m_closePresenter);
    };
    services.closeOfCashMail = [this](const CashDay &day) { m_mail->closeOfCashMail(day); };
    services.printReceipt = [this](const Order &order, int) { m_receipt->printForOrder(order); };
    services.resetInvoiceStart = [this] {
        m_settings.SpinEdit_NNomCheta = 1;
        saveSettings(false);
    };
    services.showStatus = [this](const QString &text) { Q_EMIT cashStatus(text); };
    services.serverReachable = [this] {
        return m_services.database && m_services.database->checkConnection() == Database::Outcome::Continue;
    };
    services.serverClosedDay = [this](int32_t day, bool later) -> int32_t {
        if (!m_services.database)
            return 0;
        const Result<qint32> id = m_services.database->closedDayId(day, later);
        return id ? *id : 0;
    };
    m_cashDesk->setServices(std::move(services));
}

void Hall::createDrivers(qulonglong windowHandle)
{
    const bool fiscalOn = m_settings.Check_IspFisReg;
    const bool atolKind = m_settings.fiscalRegistrarType == 0;
    const bool terminalOn = m_settings.CheckBox_IspSposOpl && m_settings.Check_IspPayCARD;
    const DeviceDrivers::Created created =
        m_drivers->createAtFirstShowing(fiscalOn, atolKind, terminalOn, windowHandle);
    if (created.registrarFailed) {
        m_prompter.ShowWarning(Msg(msg::NoFiscalDriver));
        m_settings.Check_IspFisReg = false;
        m_orders->setSettings(orderSettings());
    }
    if (created.terminalFailed)
        m_prompter.ShowWarning(Msg(msg::NoTerminalDriver));
}

FiscalSettings Hall::fiscalSettings() const
{
    const SettingsData &s = m_settings;
    const InstallSettings install(m_env.dataFolder);
    FiscalSettings f;
    f.atolKind = s.fiscalRegistrarType == 0;
    f.atolRegistrationPassword =
        install.get(QStringLiteral("fiscal/atol_registration_password"), f.atolRegistrationPassword);
    f.atolXReportPassword =
        install.get(QStringLiteral("fiscal/atol_x_report_password"), f.atolXReportPassword);
    f.atolZReportPassword =
        install.get(QStringLiteral("fiscal/atol_z_report_password"), f.atolZReportPassword);
    f.shtrihOperatorPassword =
        install
            .get(QStringLiteral("fiscal/shtrih_operator_password"), QString::number(f.shtrihOperatorPassword))
            .toInt();
    f.establishmentName = s.Edit_Name_Zavd;
    f.taxpayerNumber = s.Edit_INN_Zavd;
    f.establishmentAddress = s.Edit_Adr_Zavd;
    f.cardsInUse = s.CheckBox_IspDK;
    f.printCardData = s.CheckBox_PetDanDK;
    f.lastLineOn = s.CheckBox_PoslNadpB;
    f.lastLine = s.Edit_PoslNadp;
    return f;
}

CashDeskSettings Hall::cashDeskSettings() const
{
    const SettingsData &s = m_settings;
    CashDeskSettings c;
    c.CheckBox_ZaprZakPustKas = s.CheckBox_ZaprZakPustKas;
    c.CheckBox_RazrIzyt_Deneg = s.CheckBox_RazrIzyt_Deneg;
    c.Check_NNomChetaZK = s.Check_NNomChetaZK;
    c.workbookReport = s.closeCashExport == 0;
    c.CheckBox_PokPedpr = s.CheckBox_PokPedpr;
    c.CheckBox_IspSposOpl = s.CheckBox_IspSposOpl;
    c.Check_IspFisReg = s.Check_IspFisReg;
    c.SpinEdit_KolCopChek = s.SpinEdit_KolCopChek;
    c.currencyUnit = s.Edit_Dob_DES;
    c.serverMode = serverMode();
    return c;
}

void Hall::refreshCashDesk()
{
    m_registrar->setSettings(fiscalSettings());
    m_cashDesk->setSettings(cashDeskSettings());
}

void Hall::runCashOperation(const QString &button)
{
    refreshCashDesk();
    refreshLedgerTotals();
    if (button == QLatin1String("Podsc_Kass"))
        m_cashDesk->countCash();
    else if (button == QLatin1String("Ochist_Kass"))
        m_cashDesk->clearCash();
    else if (button == QLatin1String("Zakrit_Kassa"))
        m_cashDesk->closeDayButton();
    else if (button == QLatin1String("Izyat_DenegSredstv"))
        m_cashDesk->withdraw();
    else if (button == QLatin1String("Vnesen_DenegSredstv"))
        m_cashDesk->deposit();
    else if (button == QLatin1String("Ochist_Istor"))
        m_cashDesk->clearHistory();
}

void Hall::showRegistrarProperties()
{
    refreshCashDesk();
    m_registrar->showProperties();
}

bool Hall::closeDayBeforePowerOff()
{
    refreshCashDesk();
    return m_cashDesk->closeBeforePowerOff(m_settings.Check_DelatZKpriViklPC);
}
