// Reports and receipts in the main window: the report bars of the cash page, the
// paper receipt of an order, the game list, the designers of the two templates.
#include "MainWindow.h"
#include "app/HallMail.h"
#include "cashdesk/Orders.h"
#include "core/Helpers.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "db/EventLogWriter.h"
#include "db/PhotoLog.h"
#include "games/ui/GamesPage.h"
#include "reports/OrderReports.h"
#include "reports/Receipt.h"
#include "reports/WorkbookOutput.h"
#include "reports/ui/PeriodDialog.h"
#include "reports/ui/ReportDesigner.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {
constexpr int kEventLogItem = 4; // "Журнал событий" on the visitor-history bar
} // namespace

void MainWindow::buildReports()
{
    // The report font is named by its place in the settings page's font list.
    m_hall->setFontNameLookup([this](int index) {
        auto *fonts = m_settingsPages->findChild<QFontComboBox *>(QStringLiteral("FontComboBox_ShriftOtch"));
        return fonts && index < fonts->count() ? fonts->itemText(index) : QString();
    });

    // The report bars of the cash page.
    connect(this, &MainWindow::reportRequested, this, [this](const QString &bar, int item) {
        PreviewPresenter presenter(this);
        const OrderReports::AskPeriod ask = [this](int mode, ReportPeriod &period) {
            PeriodDialog::Options options;
            options.serverMode = m_hall->serverMode();
            return PeriodDialog::ask(this, mode, period, options, m_hall->clock().currentTime());
        };
        if (bar == QLatin1String("LinkBar_Kas")) {
            m_hall->reports().runListing(OrderReports::Listing(item + 1), ask, presenter);
        } else if (item == kEventLogItem) {
            m_hall->reports().runEventLog(
                ask, WithBackslash(m_env.dataFolder) + QStringLiteral("log.v17"),
                PhotoLog::place(m_hall->settings().Edit_FotoLogMesto, m_env.dataFolder), presenter);
        } else {
            m_hall->reports().runHistoryItem(OrderReports::HistoryItem(item + 1), ask, presenter);
        }
    });
    // The game list of the games page.
    connect(m_gamesPage, &GamesPage::listReportRequested, this, [this] {
        PreviewPresenter presenter(this);
        m_hall->reports().runGameList(m_hall->catalogue().games(), m_prompter, presenter);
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
        const QString saved = designReceipt(this, m_hall->receipt());
        if (!saved.isEmpty()) {
            static_cast<QLineEdit *>(m_settingsPages->control("EditF_Chek"))
                ->setText(Receipt::storedTemplateName(saved, m_env.dataFolder));
            m_hall->markSettingsChanged();
        }
    });
    buildClosedDayViewer();
    QPushButton *closeDesigner = addButton("GroupBox_ZK", "Button_Disin_ZK", "Дизайнер Закрытия Кассы");
    connect(closeDesigner, &QPushButton::clicked, this, [this] {
        const auto &days = m_hall->orders().history().cashDays;
        const QString saved =
            designCloseOfCash(this, m_hall->reports(), days.isEmpty() ? CashDay() : days.last());
        if (!saved.isEmpty()) {
            static_cast<QLineEdit *>(m_settingsPages->control("EditF_ZK"))
                ->setText(Receipt::storedTemplateName(saved, m_env.dataFolder));
            m_hall->markSettingsChanged();
        }
    });
}

void MainWindow::buildClosedDayViewer()
{
    // The workbook opens in the desktop's spreadsheet program.
    m_hall->mail().workbookOutput().setOpener(
        [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });

    // Button_PokZD: the close-of-cash document of the closed day in DateEdit_PokZD, which
    // shows the last closed day (or today) and follows each close.
    auto *date = new QDateEdit;
    date->setObjectName(QStringLiteral("DateEdit_PokZD"));
    date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date->setCalendarPopup(true);
    auto *show = new QPushButton(QStringLiteral("Показать"));
    show->setObjectName(QStringLiteral("Button_PokZD"));
    m_settingsPages->registerControl(date);
    m_settingsPages->registerControl(show);
    auto *row = new QHBoxLayout;
    row->addWidget(date, 1);
    row->addWidget(show);
    static_cast<QFormLayout *>(m_settingsPages->group("GroupBox_ZK")->layout())->addRow(row);

    const QDate epoch(1899, 12, 30); // day 0 of the stored dates
    auto showLastDay = [this, date, epoch] {
        const auto &days = m_hall->orders().history().cashDays;
        date->setDate(days.isEmpty() ? QDate::currentDate() : epoch.addDays(days.last().KasDen));
    };
    showLastDay();
    connect(m_hall.get(), &Hall::cashStatus, date, showLastDay);
    connect(show, &QPushButton::clicked, this,
            [this, date, epoch] { m_hall->mail().showClosedDay(int32_t(epoch.daysTo(date->date()))); });
}
