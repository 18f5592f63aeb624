#include "mail/MailNotices.h"

#include "core/CashDay.h"
#include "core/EventLog.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Order.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "mail/MailSettings.h"

namespace {
const QString kBreak = QStringLiteral(" <br>");
constexpr int kHallNoticeMin = 6; // the hall's recipient must be longer than 5 characters
} // namespace

MailNotices::MailNotices(const SettingsData &settings, MailSender &sender, Prompter &prompter, EventLog &log,
                         Sources sources, QObject *parent)
    : QObject(parent), m_settings(settings), m_sender(sender), m_prompter(prompter), m_log(log),
      m_sources(std::move(sources))
{
}

QString MailNotices::withFooter(const QString &body)
{
    return body + kBreak + kBreak + kBreak + Msg(msg::MailFooter) + kBreak;
}

QString MailNotices::failureText(const MailResult &r)
{
    QString reason;
    switch (r.outcome) {
    case MailOutcome::CertificateRejected:
        reason = Msg(msg::MailCertificateRejected) + QLatin1Char(' ') + r.detail;
        break;
    case MailOutcome::AuthNotOffered:
        reason = Msg(msg::MailAuthNotOffered);
        break;
    case MailOutcome::LoginRefused:
        reason = Msg(msg::MailLoginRefused);
        break;
    case MailOutcome::TimedOut:
        reason = Msg(msg::MailTimedOut);
        break;
    case MailOutcome::BadServer:
    case MailOutcome::BadAddress:
        reason = Msg(msg::MailServerInvalid);
        break;
    default:
        reason = r.detail;
        break;
    }
    return reason.isEmpty() ? Msg(msg::MailNotSent) : Msg(msg::MailNotSent) + QLatin1Char('\n') + reason;
}

MailMessage MailNotices::messageTo(const QString &recipient, const QString &subject,
                                   const QString &body) const
{
    MailMessage m;
    m.fromAddress = m_settings.Edit_PNEmail.trimmed();
    m.fromName = m_settings.Edit_Name_Zavd;
    m.to = recipient.trimmed();
    m.subject = subject;
    m.htmlBody = body;
    return m;
}

QString MailNotices::money(double v) const
{
    return m_sources.amountText(v) + PriceSuffix(m_settings);
}

void MailNotices::reportFailure(const MailResult &result)
{
    if (result.outcome == MailOutcome::Cancelled)
        return; // the hall is closing
    // A line for the system journal (the event log records actions, not faults); the
    // detail never holds the password.
    qWarning("e-mail not sent (outcome %d): %s", int(result.outcome), qUtf8Printable(result.detail));
    m_prompter.ShowWarning(failureText(result));
}

bool MailNotices::send(const QString &subject, const QString &body, const QString &recipient,
                       std::function<void(bool)> done)
{
    if (recipient.trimmed().size() < mailsettings::kMinRecipientLength)
        return false;
    const MailServer server =
        mailsettings::serverOf(m_settings, m_sources.caFile ? m_sources.caFile() : QString());
    m_sender.send(server, messageTo(recipient, subject, withFooter(body)),
                  [this, done = std::move(done)](const MailResult &r) {
                      if (!r.sent())
                          reportFailure(r);
                      if (done)
                          done(r.sent());
                  });
    return true;
}

bool MailNotices::hallRecipientUsable() const
{
    return m_settings.Edit_OtprMail.trimmed().size() >= kHallNoticeMin;
}

void MailNotices::programStarted()
{
    if (!m_settings.Check_OtprMailZP || m_startOff)
        return;
    if (!mailsettings::complete(m_settings)) {
        m_startOff = true; // until the program restarts; the stored setting stays
        return;
    }
    if (hallRecipientUsable())
        send(Msg(msg::ProgramEntered), Msg(msg::ProgramEntered), m_settings.Edit_OtprMail);
}

void MailNotices::gameStarting(const QString &game)
{
    if (!m_settings.Check_OtprMailZI || m_gameStartOff)
        return;
    if (!mailsettings::complete(m_settings)) {
        m_gameStartOff = true;
        return;
    }
    if (hallRecipientUsable()) {
        const QString text = Msg(msg::Started) + QStringLiteral(" - ") + game;
        send(text, text, m_settings.Edit_OtprMail);
    }
}

void MailNotices::gameMail(const Order &order)
{
    GameMailContext c;
    c.establishment = m_settings.Edit_Name_Zavd;
    c.lastLine = m_settings.Edit_PoslNadp;
    c.unit = PriceSuffix(m_settings);
    c.paymentChoice = m_settings.CheckBox_IspSposOpl;
    c.amountText = m_sources.amountText;
    c.invoiceText = m_sources.invoiceText;
    const QString text = gameMailText(order, c);
    if (!text.isEmpty())
        send(Msg(msg::Game), text, order.Email);
}

bool MailNotices::testMail(const QString &address)
{
    if (!mailsettings::complete(m_settings)) {
        if (!m_visitorOff) {
            m_visitorOff = true;
            Q_EMIT visitorMailSwitchedOff();
        }
        return false;
    }
    if (address.trimmed().size() >= kHallNoticeMin)
        send(Msg(msg::TestEmail), Msg(msg::TestEmail), address);
    return true;
}

void MailNotices::closeOfCash(const CashDay &day, bool workbookForm, const QString &workbookPath)
{
    const QString recipient = m_settings.Edit_OtprMail.trimmed();
    const QString reserved = m_sources.reservedAddress ? m_sources.reservedAddress() : QString();
    if (!m_settings.CheckBox_OtprOtchMail || m_closeOff || recipient.size() < kHallNoticeMin ||
        mailsettings::isReserved(recipient, reserved))
        return;
    if (!mailsettings::complete(m_settings)) {
        m_closeOff = true;
        return;
    }
    const QString subject = Msg(msg::CloseOfCashDay) + QLatin1Char(' ') + FormatDate(day.KasDen);
    if (!workbookForm) {
        const QString dash = QStringLiteral(" - ");
        QString body;
        auto line = [&](int label, double amount) { body += Msg(label) + dash + money(amount) + kBreak; };
        line(msg::PaidLine, day.Summa);
        line(msg::ReceiptDiscounts, day.SummSkid);
        line(msg::ReceiptSurcharges, day.SummObsl);
        line(msg::Deposit, day.VnesenDn);
        line(msg::Withdrawal, day.IzyatDn);
        body += kBreak;
        line(msg::InCashDesk, day.SummaZkr);
        line(msg::Cash, day.Nalich);
        line(msg::Card, day.SummaZkr - day.Nalich);
        line(msg::AdvanceLabel, day.Avans);
        body += Msg(msg::ClosedBy) + day.Zakril + kBreak;
        send(subject, body, recipient);
        return;
    }

    // The workbook form: its own message, without the footer, with the file attached;
    // actions 45 and 46 tell whether it reached the server.
    const int dayId = day.ID;
    const QString logText = m_sources.amountText(day.Summa);
    auto logOutcome = [this, dayId, logText](bool sent) {
        m_log.logEvent(sent ? ActionCode::CloseOfCashMailed : ActionCode::CloseOfCashNotMailed,
                       LogObject::CashDays, dayId, logText);
    };
    if (workbookPath.isEmpty()) {
        logOutcome(false);
        return;
    }
    const QString body = subject + kBreak + kBreak + Msg(msg::ClosedBy) + QLatin1Char(' ') + day.Zakril +
                         kBreak + kBreak + money(day.SummaZkr);
    MailMessage message = messageTo(recipient, subject, body);
    message.attachmentPath = workbookPath;
    const MailServer server =
        mailsettings::serverOf(m_settings, m_sources.caFile ? m_sources.caFile() : QString());
    m_sender.send(server, message, [this, logOutcome](const MailResult &r) {
        logOutcome(r.sent());
        if (!r.sent())
            reportFailure(r);
    });
}
