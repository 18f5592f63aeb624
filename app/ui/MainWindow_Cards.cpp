// The main window's part in the discount cards: the registry and ladder editor on the
// cards page of the settings, the card dialog of the order flow, and the card reader
// polled every second while the cards page is shown.
#include "MainWindow.h"
#include "access/ui/DigitPad.h"
#include "app/HallLedger.h"
#include "app/HallMail.h"
#include "cards/CardReaderService.h"
#include "cards/CardRegistry.h"
#include "cards/ui/CardCodeField.h"
#include "cards/ui/CardDialog.h"
#include "cards/ui/CardsPage.h"
#include "cashdesk/Orders.h"
#include "cashdesk/ui/DialogOrderQuestions.h"
#include "core/MessageNumbers.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "db/PhotoLog.h"
#include "mail/MailNotices.h"
#include "reports/CardReports.h"
#include "reports/OrderReports.h"
#include "reports/ReportPeriod.h"
#include "reports/ui/PeriodDialog.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>

namespace {
constexpr int kFirstPollTick = 4; // the window's clock polls the reader from its fourth tick
const QString kReaderKey = QStringLiteral("cards/reader");
const QString kPcscReaderKey = QStringLiteral("cards/pcscReader");
} // namespace

void MainWindow::buildCards()
{
    m_cardReader = std::make_unique<CardReaderService>(m_env.dataFolder, *m_prompter);
    m_cardsPage = new CardsPage(m_hall->cards(), m_hall->settings(), m_hall->money(), *m_prompter,
                                m_sortState.column, m_sortState.descending);
    m_settingsPages->setCardsPage(m_cardsPage);
    buildPhotoViewer();
    // Button_TestEmailDK: the test e-mail to the address typed, then the click sound.
    connect(m_cardsPage, &CardsPage::testEmailRequested, this, [this](const QString &address) {
        m_hall->mail().notices().testMail(address);
        m_prompter->ClickSound();
    });

    // Holder snapshots through the photo-log camera; it is closed again unless the photo log uses it.
    CardsPage::Camera camera;
    camera.open = [this] {
        PhotoLog &photos = m_hall->photoLog();
        return photos.camera().isOpen() || photos.selectCamera(m_hall->settings().photoLogCamera);
    };
    camera.frame = [this] { return m_hall->photoLog().camera().grab(500); };
    camera.close = [this] {
        const SettingsData &s = m_hall->settings();
        if (!(s.CheckBox_VestiLog && s.CheckBox_VestiFotoLog))
            m_hall->photoLog().camera().close();
    };
    camera.snapshotFolder = PhotoLog::place(m_hall->settings().Edit_FotoLogMesto, m_env.dataFolder);
    m_cardsPage->setCamera(camera);

    // The reader kind beside the RFID option: the library "function.dll" or a PC/SC
    // reader; an installation value kept in kiosk.ini.
    auto *readerKind = new QComboBox;
    readerKind->setObjectName(QStringLiteral("ComboBox_RFIDReader"));
    readerKind->setAccessibleName(Msg(msg::CardReaderKind));
    readerKind->addItem(QStringLiteral("function.dll (UL_Request)"), int(CardReaderService::Kind::Library));
    readerKind->addItem(QStringLiteral("PC/SC"), int(CardReaderService::Kind::Pcsc));
    readerKind->setCurrentIndex(m_ini->value(kReaderKey, 0).toInt() == 1 ? 1 : 0);
    m_settingsPages->registerControl(readerKind);
    if (auto *form = qobject_cast<QFormLayout *>(m_settingsPages->group("GroupBox_DK")->layout()))
        form->addRow(Msg(msg::CardReaderKind), readerKind);

    // The enabling rules of the card options and the editor follow the options as they are ticked.
    auto checked = [this](const char *name) {
        auto *b = qobject_cast<QAbstractButton *>(m_settingsPages->control(name));
        return b && b->isChecked();
    };
    auto enable = [this](const char *name, bool on) {
        if (QWidget *w = m_settingsPages->control(name))
            w->setEnabled(on);
    };
    auto updateEnabled = [this, checked, enable] {
        const bool cardsOn = checked("CheckBox_IspDK");
        const bool growing = checked("RadioBox_SkidDK2");
        for (const char *name :
             {"Check_IspRFID", "ComboBox_RFIDReader", "CheckBox_AutEntrDK", "CheckBox_PokDanDK",
              "CheckBox_ZakrDanDK", "CheckBox_ZaprVdDK", "CheckBox_IspAutoVvodDK", "CheckBox_PetDanDK",
              "Check_OtprEmailVV", "RadioBox_SkidDK1", "RadioBox_SkidDK2", "Check_UvelSkidDRB"})
            enable(name, cardsOn);
        enable("SpinEdit_ZakrDanSekDK", cardsOn && checked("CheckBox_ZakrDanDK"));
        enable("SpinEdit_UvelSkidDRI", cardsOn && checked("Check_UvelSkidDRB"));
        enable("CheckBox_SbosAutoNarDK", cardsOn && growing);
        for (const char *name : {"RadioBox_SbosNarDK1", "RadioBox_SbosNarDK2"})
            enable(name, cardsOn && growing && checked("CheckBox_SbosAutoNarDK"));
        const bool onlyCards = cardsOn && checked("Radio_ProizvOpl1"); // payment before the game
        enable("Check_IgrpoDK", onlyCards);
        enable("Check_ZapIgrMenAvans", onlyCards);
        m_cardsPage->updateEnabled(cardsOn, growing);
    };
    for (const char *name : {"CheckBox_IspDK", "RadioBox_SkidDK1", "RadioBox_SkidDK2",
                             "CheckBox_SbosAutoNarDK", "CheckBox_ZakrDanDK", "Check_UvelSkidDRB",
                             "Radio_ProizvOpl0", "Radio_ProizvOpl1", "Radio_ProizvOpl2"})
        if (auto *b = qobject_cast<QAbstractButton *>(m_settingsPages->control(name)))
            connect(b, &QAbstractButton::toggled, this, updateEnabled);
    // Entering the settings shows the registry as it is now (payments changed it).
    connect(this, &MainWindow::modeChanged, this, [this, updateEnabled, readerKind](uint8_t mode) {
        if (mode != Settings)
            return;
        m_cardsPage->loadColumnWidths();
        m_cardsPage->refreshList();
        m_cardsPage->refreshLadder();
        readerKind->setCurrentIndex(m_ini->value(kReaderKey, 0).toInt() == 1 ? 1 : 0);
        updateEnabled();
    });
    // Applying the settings stores the reader kind and opens the reader anew.
    connect(m_settingsPages, &SettingsPages::applyRequested, this, [this, readerKind] {
        m_ini->setValue(kReaderKey, readerKind->currentData().toInt());
        configureCardReader();
    });

    // The game window's card field for keyboard-type readers (its content is not used).
    auto *cardField = new CardCodeField(m_gameWindow);
    cardField->setActive([this] {
        const SettingsData &s = m_hall->settings();
        return m_mode == GameWindow && s.CheckBox_IspDK && s.CheckBox_IspAutoVvodDK && !s.Check_IspRFID;
    });
    connect(this, &MainWindow::modeChanged, cardField, [cardField](uint8_t mode) {
        if (mode == GameWindow)
            cardField->takeFocus();
    });

    // The two card reports.
    connect(m_cardsPage, &CardsPage::listReportRequested, this, [this] { showCardReport(-1); });
    connect(m_cardsPage, &CardsPage::holderReportRequested, this, [this](int row) { showCardReport(row); });

    // The card step of the order flow opens the card dialog in its payment mode.
    m_questions->setCardDialog([this](double) {
        configureCardReader();
        CardDialog::ReaderPoll poll;
        if (m_cardReader->usable())
            poll = [this] { return m_cardReader->poll(); };
        CardDialog dialog(CardEntry::Mode::Payment, m_hall->settings(), m_hall->settings().clients,
                          m_env.dataFolder, *m_prompter, m_hall->database(), poll, this);
        dialog.setKeypad([this, &dialog]() -> std::optional<QString> {
            DigitPad pad(
                m_hall->settings().SpinEdit_ProzKl, [this] { m_prompter->ClickSound(); }, &dialog);
            pad.exec();
            return pad.typedPassword();
        });
        watchCardDialogPhoto(dialog);
        m_cardDialogOpen = true;
        dialog.exec();
        m_cardDialogOpen = false;
        return OrderQuestions::CardEntry{dialog.accepted(), dialog.enteredCode()};
    });

    // The reader is polled by the window's clock.
    connect(timer("Timer1"), &QTimer::timeout, this, &MainWindow::pollCardReader);
}

void MainWindow::configureCardReader()
{
    const SettingsData &s = m_hall->settings();
    const auto kind = m_ini->value(kReaderKey, 0).toInt() == 1 ? CardReaderService::Kind::Pcsc
                                                               : CardReaderService::Kind::Library;
    m_cardReader->configure(s.CheckBox_IspDK && s.Check_IspRFID, kind,
                            m_ini->value(kPcscReaderKey).toString());
}

// Every second from the fourth tick, while cards and the RFID option are on, no card
// dialog is open and the cards page of the settings is shown: a card laid on the
// reader fills the holder's code field.
void MainWindow::pollCardReader()
{
    const SettingsData &s = m_hall->settings();
    if (m_seconds < kFirstPollTick || !s.CheckBox_IspDK || !s.Check_IspRFID || m_cardDialogOpen ||
        m_mode != Settings || m_settingsPages->pages()->currentIndex() != int(SettingsPageId::Cards))
        return;
    configureCardReader();
    if (const std::optional<QString> code = m_cardReader->poll()) {
        m_prompter->ClickSound();
        m_cardsPage->setCodeFromReader(*code);
    }
}

// The list of all holders (row -1) or one holder's paid orders over a period.
void MainWindow::showCardReport(int row)
{
    const SettingsData &s = m_hall->settings();
    const ReportSettings settings = m_hall->reportSettings();
    ReportFormat format;
    format.amountText = [this](double v) { return m_hall->money().amountText(v); };
    format.roundAmount = [this](double v) { return m_hall->money().roundAmount(v); };
    format.invoiceText = [](const QString &number) { return number; };
    const double now = m_hall->clock().currentTime();
    std::optional<Report> report;
    if (row < 0) {
        report = cardreports::listReport(s.clients, settings, format, now);
        if (!report) {
            m_prompter->ShowWarning(Msg(msg::EmptyList));
            return;
        }
    } else {
        if (row >= s.clients.size())
            return;
        ReportPeriod period = reportperiod::defaultPeriod(s.SpinEdit_NachRab, s.SpinEdit_KonRab, now);
        if (s.CheckBox_DiapVrem) {
            PeriodDialog::Options options;
            options.serverMode = m_hall->serverMode();
            if (!PeriodDialog::ask(this, 0, period, options, now))
                return;
        }
        // In server mode the orders are every kiosk's, in the hall's order ledger.
        QList<Order> ledgerOrders;
        if (m_hall->serverMode()) {
            if (!m_hall->ledger())
                return;
            ledgerOrders = m_hall->ledger()->orders(period.start, period.end);
        }
        report = cardreports::holderReport(
            s.clients.at(row), m_hall->serverMode() ? ledgerOrders : m_hall->orders().history().orders,
            period.start, period.end, settings, format, now);
        if (!report)
            return;
    }
    PreviewPresenter presenter(this);
    OrderReports::show(*report, settings, presenter);
}
