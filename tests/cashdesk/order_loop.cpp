// Makes orders in a loop for the crash test: each invoice number is printed only
// after its order has been stored (in the journal of Istr.v17 in the folder given as
// argument; Istr.v17 itself is rewritten in the background).
#include "cashdesk/OrderHooks.h"
#include "cashdesk/OrderQuestions.h"
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"

#include <cstdio>

namespace {

class NoQuestions : public OrderQuestions
{
public:
    CardEntry askCard(double) override { return {}; }
    std::optional<Payment> askPayment(double due) override { return Payment{due, 0, 0}; }
    std::optional<PriceChoice> askPrice(const Game &) override { return std::nullopt; }
};

class NoHooks : public OrderHooks
{
public:
    void registerFiscalReceipt(const Order &) override {}
    void printReceipt(const Order &, int) override {}
    void sendGameMail(const Order &) override {}
    void historyNotSaved(const QString &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    ManualClock clock(46000.5);
    NoQuestions questions;
    NoHooks hooks;
    QList<CardHolder> clients;
    QList<DiscountStep> ladder;
    OrderSettings settings;
    settings.dataFolder = QString::fromLocal8Bit(argv[1]);
    settings.CheckBox_IspSposOpl = true;
    Orders orders(clock, questions, hooks, clients, ladder);
    orders.setSettings(settings);
    orders.loadHistory();

    Game game;
    game.Name = QStringLiteral("Race");
    for (;;) {
        double due = 50;
        if (orders.payForPlay(due, game, 0) != PayOutcome::Paid)
            return 3;
        if (orders.saveHistory() != recordfile::WriteStatus::Ok)
            return 4;
        std::printf("%d\n", orders.history().orders.last().NChet);
        std::fflush(stdout);
        clock.advanceSeconds(60);
    }
}
