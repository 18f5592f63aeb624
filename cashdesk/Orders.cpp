#include "cashdesk/Orders.h"

#include "cards/DiscountLadder.h"
#include "cashdesk/OrderHooks.h"
#include "cashdesk/OrderQuestions.h"
#include "core/Helpers.h"
#include "core/ProgramClock.h"
#include "core/TextClean.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMaxInvoice = 999999;
constexpr int kMaxInvoiceDigits = 9;
constexpr double kFirstRealDay = 9999; // 18 May 1927: below it a start time is "not started"
constexpr double kCent = 0.01;

} // namespace

Orders::Orders(const ProgramClock &clock, OrderQuestions &questions, OrderHooks &hooks,
               QList<CardHolder> &clients, const QList<DiscountStep> &ladder)
    : m_clock(clock), m_questions(questions), m_hooks(hooks), m_clients(clients), m_ladder(ladder),
      m_store(std::make_unique<HistoryStore>())
{
    // A background rewrite that failed is reported like a failed save.
    m_store->setRewriteFailedNotice([this](const QString &path) { m_hooks.historyNotSaved(path); });
}

void Orders::setSettings(const OrderSettings &settings)
{
    m_settings = settings;
    m_money.setMode(settings.roundingMode);
}

void Orders::setAdministrator(int32_t id, const QString &name)
{
    m_adminId = id;
    m_adminName = name;
}

int32_t Orders::nextInvoiceNumber()
{
    int32_t &counter = m_history.invoiceCounter;
    if (counter < 0 || counter > kMaxInvoice)
        counter = 0;
    return ++counter;
}

QString Orders::invoiceText(const QString &number)
{
    if (!m_settings.Check_Kol_SchetB)
        return number;
    int &digits = m_settings.SpinEdit_Kol_Schet;
    QString result;
    if (!number.trimmed().isEmpty()) {
        if (number.size() < digits) {
            result = QString(digits - number.size(), QLatin1Char('0')) + number;
        } else {
            result = number;
            digits = int(number.size());
        }
    }
    digits = std::min(digits, kMaxInvoiceDigits);
    return result;
}

CardHolder *Orders::findClient(const QString &code)
{
    for (CardHolder &client : m_clients) {
        if (client.Kod == code)
            return &client;
    }
    return nullptr;
}

PayOutcome Orders::payForPlay(double &amountDue, const Game &game, double playStart)
{
    if (amountDue <= 0)
        return PayOutcome::NothingDue; // no order, no invoice number

    const double priceBefore = amountDue;
    uint8_t percent = 0;
    double discount = 0;
    double advanceLeft = 0;
    CardHolder *client = nullptr;
    QString cardCode;
    const bool beforePlay = m_settings.paymentMoment == OrderSettings::PaymentMoment::BeforePlay;
    const bool handOverOnServer = m_settings.Check_RabAntiKafe && m_settings.serverMode;

    // card step
    if (m_settings.CheckBox_IspDK) {
        const OrderQuestions::CardEntry card = m_questions.askCard(amountDue);
        if (!card.accepted && m_settings.Check_IgrpoDK)
            return PayOutcome::Cancelled;
        if (card.accepted && !card.code.isEmpty()) {
            cardCode = card.code;
            client = findClient(cardCode);
        }
        if (!client && m_settings.Check_IgrpoDK && beforePlay)
            return PayOutcome::Refused;
        if (client) {
            percent = client->Skidka;
            if (m_settings.growingDiscount)
                percent = discount::ladderPercent(m_ladder, client->Summa, percent);
            client->Skidka = percent;
            if (percent > 0) {
                discount = roundAmount(percent / 100.0 * amountDue);
                amountDue = roundAmount(amountDue - discount);
            }
            if (m_settings.Check_ZapIgrMenAvans && roundAmount(client->Avans - amountDue) < kCent)
                return PayOutcome::Refused;
            advanceLeft = client->Avans;
            if (!handOverOnServer) {
                const double rest = roundAmount(client->Avans - amountDue);
                if (rest >= kCent) {
                    amountDue = 0; // the advance pays everything
                    advanceLeft = rest;
                } else {
                    amountDue = roundAmount(std::fabs(rest));
                    advanceLeft = 0;
                }
            }
        }
    }

    // payment method
    double cashHandedOver = 0;
    double change = 0;
    if (m_settings.CheckBox_IspSposOpl && amountDue >= kCent &&
        !(handOverOnServer && m_settings.CheckBox_IspDK)) {
        const std::optional<OrderQuestions::Payment> payment = m_questions.askPayment(amountDue);
        if (!payment)
            return PayOutcome::Cancelled;
        cashHandedOver = payment->cashHandedOver;
        change = payment->change;
    }

    if (hasLaunchableExtension(game.PutEXE) && !QFile::exists(cleanText(game.PutEXE)))
        return PayOutcome::GameFileMissing;

    // the order and its one game line
    Order order;
    order.ID = 0;
    order.NChet = nextInvoiceNumber();
    if (client) {
        order.Kod = cardCode;
        order.IDKL = client->ID;
        order.FIO = cleanText(client->FIO);
        order.Tel = cleanText(client->Tel);
        order.Email = cleanText(client->Email);
    }
    order.DT_Opl = m_clock.currentTime();
    order.Stoim = priceBefore;
    order.Skidka = percent;
    order.SumSk = discount;
    order.Avans = m_settings.Check_RabAntiKafe ? 0 : advanceLeft;
    order.StoimItg = amountDue;
    order.Nalich = cashHandedOver >= kCent ? roundAmount(cashHandedOver) : 0;
    order.Sdacha = change;
    order.ID_Adm = m_adminId;
    order.Naim_Adm = m_adminName;

    OrderLine line;
    line.DT_Zap = playStart >= kFirstRealDay ? playStart : order.DT_Opl;
    line.NameIgri = game.Name;
    line.VremIgr = 0;
    line.Kol = 1;
    line.Stoim = priceBefore;
    order.PLKIgri.append(line);
    m_history.orders.append(order);
    const Order &made = m_history.orders.constLast();

    if (client) {
        client->Avans = advanceLeft;
        client->UtogSm = roundAmount(roundAmount(amountDue) + client->UtogSm);
        client->SmSkid = roundAmount(client->SmSkid + discount);
        client->Summa = roundAmount(roundAmount(amountDue) + client->Summa);
        m_hooks.cardHolderChanged();
    }
    m_history.cashTotal = roundAmount(m_history.cashTotal + amountDue);
    m_history.cashInDrawer = roundAmount(m_history.cashInDrawer + cashHandedOver - change);

    // receipts: their failures are reported by them and never undo the order
    if (m_settings.Check_IspFisReg)
        m_hooks.registerFiscalReceipt(made);
    if (m_settings.SpinEdit_KolCopChek > 0)
        m_hooks.printReceipt(made, m_settings.SpinEdit_KolCopChek);

    if (m_settings.Check_OtprEmailVV && !m_gameMailOffForRun) {
        if (m_settings.mailSettingsComplete)
            m_hooks.sendGameMail(made);
        else
            m_gameMailOffForRun = true; // until the program restarts; the setting stays
    }
    return PayOutcome::Paid;
}

void Orders::recordPlayedTime(double end, double playStart)
{
    if (m_history.orders.isEmpty() || m_history.orders.last().PLKIgri.isEmpty())
        return;
    // Without a known start (or with a clock that went back) no time can be credited;
    // a long play is capped at what the field holds.
    double seconds = 0;
    if (playStart >= kFirstRealDay && end > playStart)
        seconds =
            std::min(std::trunc((end - playStart) * 86400.0), double(std::numeric_limits<int32_t>::max()));
    m_history.orders.last().PLKIgri.last().VremIgr = int32_t(seconds);
    saveHistory();
}

bool Orders::historyKeptLocally() const
{
    return !m_settings.serverMode && m_settings.CheckBox_IstorZakz;
}

QString Orders::historyPath() const
{
    return recordfile::pathIn(m_settings.dataFolder, QString::fromLatin1(history::kFileName));
}

recordfile::WriteStatus Orders::saveHistory()
{
    // Server mode: the hall's order ledger keeps what changed and sends it on.
    if (m_settings.serverMode && m_serverLedger)
        m_serverLedger(m_history);
    if (!historyKeptLocally())
        return recordfile::WriteStatus::Ok;
    recordfile::WriteStatus status = recordfile::WriteStatus::Ok;
    if (!m_store->isLoadedFrom(historyPath()))
        status = HistoryStore::writeWhole(historyPath(), m_history); // switched on during the run
    else if (m_store->commit(m_history) == HistoryStore::CommitOutcome::Failed)
        status = recordfile::WriteStatus::IoError;
    // A failed write is reported once; every later save tries the whole file again, and
    // a success after it makes the next failure reported again.
    if (status != recordfile::WriteStatus::Ok && !m_historyFailureReported)
        m_hooks.historyNotSaved(historyPath());
    m_historyFailureReported = status != recordfile::WriteStatus::Ok;
    return status;
}

history::ReadStatus Orders::loadHistory()
{
    if (!historyKeptLocally())
        return history::ReadStatus::Missing;
    const HistoryStore::LoadReport report = m_store->load(historyPath(), m_history);

    // retention
    const double now = m_clock.currentTime();
    const double days = m_settings.SpinEdit_IstorZakz;
    m_history.orders.removeIf([&](const Order &o) { return now > o.DT_Opl + days; });
    m_history.cashDays.removeIf([&](const CashDay &d) { return now > d.KasDen + days; });
    m_store->setStored(m_history);
    return report.fileStatus;
}

bool Orders::finishHistoryWrites(std::chrono::milliseconds limit,
                                 const std::function<void(std::chrono::milliseconds)> &waiting)
{
    return m_store->finishRewrites(limit, waiting);
}

bool Orders::setPlayedTime(int32_t invoice, double paidAt, int32_t seconds)
{
    for (qsizetype i = m_history.orders.size() - 1; i >= 0; --i) {
        const Order &order = m_history.orders.at(i);
        if (order.NChet != invoice || order.DT_Opl != paidAt || order.PLKIgri.isEmpty())
            continue;
        m_history.orders[i].PLKIgri.last().VremIgr = seconds;
        m_store->markOrderChanged(i);
        saveHistory();
        return true;
    }
    return false;
}
