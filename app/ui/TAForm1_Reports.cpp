// Reports and receipts in the main window: the report bars of the cash page, the
// paper receipt of an order, the game list, the designers of the two templates.
#include "TAForm1.h"
#include "app/Helpers.h"
#include "app/Prompter.h"
#include "cashdesk/Orders.h"
#include "db/EventLogWriter.h"
#include "db/PhotoLog.h"
#include "db/ProgramClock.h"
#include "games/ui/GamesPage.h"
#include "reports/OrderReports.h"
#include "reports/Receipt.h"
#include "reports/ui/ReportDesigner.h"
#include "reports/ui/ReportPreviewWindow.h"
#include "reports/ui/TAForm9.h"

#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kEventLogItem = 4; // "Журнал событий" on the visitor-history bar
} // namespace

ReportSettings TAForm1::reportSettings() const
{
    const SettingsData &s = m_settings;
    ReportSettings r;
    r.Print_Y = !s.reportToScreen;
    r.reportPrinter = s.reportPrinter;
    r.receiptPrinter = s.receiptPrinter;
    r.SpinEdit_KolCopChek = s.SpinEdit_KolCopChek;
    r.EditF_Chek = s.EditF_Chek;
    r.closeOfCashTemplate = s.EditF_ZK;
    if (auto *fonts = m_settingsPages->findChild<QFontComboBox *>(QStringLiteral("FontComboBox_ShriftOtch"));
        fonts && s.FontComboBox_ShriftOtch >= 0 && s.FontComboBox_ShriftOtch < fonts->count())
        r.reportFont = fonts->itemText(s.FontComboBox_ShriftOtch);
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
    r.serverMode = s.databaseMode == 2;
    r.handOverMode = s.Check_RabAntiKafe;
    r.CheckBox_DiapVrem = s.CheckBox_DiapVrem;
    r.SpinEdit_NachRab = s.SpinEdit_NachRab;
    r.SpinEdit_KonRab = s.SpinEdit_KonRab;
    return r;
}

void TAForm1::buildReports()
{
    m_reportSettings = reportSettings();
    m_reportFormat.summText = [this](double v) { return m_money.SummText(v); };
    m_reportFormat.okrugSumm = [this](double v) { return m_money.OkrugSumm(v); };
    m_reportFormat.textScheta = [this](const QString &number) { return m_orders->TextScheta(number); };
    m_receipt = std::make_unique<Receipt>(m_reportSettings, m_reportFormat, &m_log, m_env.dataFolder);
    m_reports = std::make_unique<OrderReports>(m_reportSettings, m_reportFormat, m_clock);
    m_reports->setSources(&m_orders->history().orders, &m_orders->history().cashDays);
    loadReportTemplates();

    // The paper receipt of every paid order.
    m_hooks->setReceiptPrinter([this](const AListOplIIgri &order) { m_receipt->printForOrder(order); });

    // The report bars of the cash page.
    connect(this, &TAForm1::reportRequested, this, [this](const QString &bar, int item) {
        PreviewPresenter presenter(this);
        const OrderReports::AskPeriod ask = [this](int mode, ReportPeriod &period) {
            TAForm9::Options options;
            options.serverMode = m_settings.databaseMode == 2;
            return TAForm9::ask(this, mode, period, options, m_clock.TekVremya());
        };
        if (bar == QLatin1String("LinkBar_Kas")) {
            m_reports->runListing(OrderReports::Listing(item + 1), ask, presenter);
        } else if (item == kEventLogItem) {
            m_reports->runEventLog(ask, WithBackslash(m_env.dataFolder) + QStringLiteral("log.v17"),
                                   PhotoLog::place(m_settings.Edit_FotoLogMesto, m_env.dataFolder), presenter);
        } else {
            m_reports->runHistoryItem(OrderReports::HistoryItem(item + 1), ask, presenter);
        }
    });
    // The game list of the games page.
    connect(m_gamesPage, &GamesPage::listReportRequested, this, [this] {
        PreviewPresenter presenter(this);
        m_reports->runGameList(m_catalogue->games(), m_prompter, presenter);
    });

    // The designers of the receipt and of the close-of-cash report.
    auto addButton = [this](const char *group, const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name));
        m_settingsPages->registerControl(b);
        static_cast<QFormLayout *>(m_settingsPages->group(group)->layout())->addRow(b);
        return b;
    };
    QPushButton *receiptDesigner = addButton("GroupBox_Chek", "Button_Disin_Chek", "Дизайнер Чека");
    connect(receiptDesigner, &QPushButton::clicked, this, [this] {
        const QString saved = designReceipt(this, *m_receipt);
        if (!saved.isEmpty()) {
            static_cast<QLineEdit *>(m_settingsPages->control("EditF_Chek"))
                ->setText(Receipt::storedTemplateName(saved, m_env.dataFolder));
            m_settingsChanged = true;
        }
    });
    QPushButton *closeDesigner = addButton("GroupBox_ZK", "Button_Disin_ZK", "Дизайнер Закрытия Кассы");
    connect(closeDesigner, &QPushButton::clicked, this, [this] {
        const auto &days = m_orders->history().cashDays;
        const QString saved = designCloseOfCash(this, *m_reports, days.isEmpty() ? AListZDen() : days.last());
        if (!saved.isEmpty()) {
            static_cast<QLineEdit *>(m_settingsPages->control("EditF_ZK"))
                ->setText(Receipt::storedTemplateName(saved, m_env.dataFolder));
            m_settingsChanged = true;
        }
    });
}

void TAForm1::loadReportTemplates()
{
    m_reportSettings = reportSettings();
    m_settings.EditF_Chek = m_receipt->loadTemplate(m_settings.EditF_Chek);
    if (!m_settings.EditF_ZK.isEmpty() && !m_reports->loadCloseOfCashTemplate(m_settings.EditF_ZK))
        m_settings.EditF_ZK.clear();
    m_reportSettings.EditF_Chek = m_settings.EditF_Chek;
    m_reportSettings.closeOfCashTemplate = m_settings.EditF_ZK;
}
