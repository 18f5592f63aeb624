#include "app/HallMail.h"

#include "app/Hall.h"
#include "app/HallLedger.h"
#include "cashdesk/Orders.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"
#include "db/InstallSettings.h"
#include "games/GameSession.h"
#include "mail/MailNotices.h"
#include "mail/MailSender.h"
#include "mail/MailSettings.h"
#include "platform/ShellFolders.h"
#include "reports/CloseOfCashWorkbook.h"
#include "reports/OrderReports.h"
#include "reports/ReportPeriod.h"
#include "reports/WorkbookOutput.h"

HallMail::HallMail(Hall &hall, QObject *parent)
    : QObject(parent), m_hall(hall), m_sender(std::make_unique<MailSender>()),
      m_output(std::make_unique<WorkbookOutput>(hall.prompter()))
{
    m_documents = platform::shellFolderPath(platform::ShellFolder::Documents);
    m_desktop = platform::shellFolderPath(platform::ShellFolder::Desktop);

    // The installation names the reserved address and the CAs; read at each sending.
    MailNotices::Sources sources;
    const QString dataFolder = hall.dataFolder();
    sources.reservedAddress = [dataFolder] {
        return InstallSettings(dataFolder).get(QLatin1String(mailsettings::kReservedAddressKey));
    };
    sources.caFile = [dataFolder] {
        return InstallSettings(dataFolder).get(QLatin1String(mailsettings::kCaFileKey));
    };
    sources.amountText = [&hall](double v) { return hall.money().amountText(v); };
    sources.invoiceText = [&hall](int n) { return hall.orders().invoiceText(QString::number(n)); };
    m_notices = std::make_unique<MailNotices>(hall.settings(), *m_sender, hall.prompter(), hall.log(),
                                              std::move(sources));

    // The game-start notice as the paid game's program is about to start.
    connect(&hall.session(), &GameSession::playStarting, this,
            [this](const Game &game) { m_notices->gameStarting(game.Name); });
    // The test mail found the settings incomplete: no game e-mail to visitors this run.
    connect(m_notices.get(), &MailNotices::visitorMailSwitchedOff, this,
            [this] { m_hall.orders().setSettings(m_hall.orderSettings()); });
}

HallMail::~HallMail() = default;

void HallMail::setFolders(const QString &documents, const QString &desktop)
{
    m_documents = documents;
    m_desktop = desktop;
}

QString HallMail::workbookFolder() const
{
    return closeofcash::folder(m_documents);
}

QString HallMail::closeOfCashWorkbook(const CashDay &day, bool firstIssue)
{
    const SettingsData &s = m_hall.settings();
    Prompter &prompter = m_hall.prompter();
    if (firstIssue)
        m_closedWorkbook.clear();

    CloseOfCashInput in;
    in.day = day;
    // The orders of the day: every kiosk's from the hall's order ledger in server mode,
    // otherwise those of the history in memory.
    if (m_hall.serverMode() && m_hall.ledger())
        in.orders = m_hall.ledger()->orders(day.VremNach, day.VremZkr);
    else
        in.orders =
            reportperiod::collectOrders(m_hall.orders().history().orders, day.VremNach, day.VremZkr, false);
    in.establishment = s.Edit_Name_Zavd;
    in.staffInUse = s.Panel_IspDanAdm && !s.administrators.isEmpty();
    in.amountText = [this](double v) { return m_hall.money().amountText(v); };
    in.round = [this](double v) { return m_hall.money().roundAmount(v); };

    // A folder or a file that cannot be written is told; the day stays closed.
    const QString folder = workbookFolder();
    if (const Result<bool> made = closeofcash::ensureFolder(folder, m_desktop); !made) {
        prompter.ShowWarning(made.error());
        return {};
    }
    const Result<QString> saved = closeofcash::write(
        closeofcash::sheet(in), folder + QLatin1Char('/') + closeofcash::fileName(day.KasDen, firstIssue));
    if (!saved) {
        prompter.ShowWarning(saved.error());
        return {};
    }
    if (firstIssue)
        m_closedWorkbook = *saved;
    if (s.reportToScreen)
        m_output->show(*saved);
    else
        m_output->print(*saved, s.reportPrinter, s.SpinEdit_KolCopChek);
    return *saved;
}

void HallMail::closeOfCashMail(const CashDay &day)
{
    const bool workbookForm = m_hall.settings().closeCashExport == 0;
    m_notices->closeOfCash(day, workbookForm, workbookForm ? m_closedWorkbook : QString());
    m_closedWorkbook.clear();
}

void HallMail::showClosedDay(int32_t cashDate)
{
    const CashDay *found = nullptr;
    if (!m_hall.serverMode())
        for (const CashDay &d : m_hall.orders().history().cashDays)
            if (d.KasDen == cashDate) {
                found = &d;
                break;
            }
    if (!found) {
        m_hall.prompter().ShowWarning(Msg(msg::NoSuchClosedDay));
        return;
    }
    const CashDay day = *found;
    if (m_hall.settings().closeCashExport == 0)
        closeOfCashWorkbook(day, false);
    else if (ReportPresenter *presenter = m_hall.closeOfCashPresenter())
        m_hall.reports().showCloseOfCash(day, *presenter);
}
