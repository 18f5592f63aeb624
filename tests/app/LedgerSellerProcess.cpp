// A server-mode kiosk's order loop as a program of its own, for the test that kills it:
//   LedgerSellerProcess <data folder> <host> <port> <database file> <orders>
// Prints "sold <invoice>" once each order is committed, then waits until its outbox is
// sent and ends with 0 (1 when the hall cannot start, 2 when the outbox stays full).
#include "support/LedgerKiosk.h"

#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 1;
    FirebirdServer server;
    if (!FirebirdServer::fromEnvironment(&server))
        return 1;
    server.host = args.at(2);
    Kiosk kiosk;
    kiosk.folder = args.at(1);
    if (!kiosk.open(server, args.at(4), args.at(3).toInt(), QStringLiteral("SELLER")))
        return 1;
    for (int i = 0; i < args.at(5).toInt(); ++i) {
        const int32_t invoice = kiosk.sell(100 + i % 5);
        if (invoice <= 0)
            return 1;
        std::printf("sold %d\n", invoice);
        std::fflush(stdout);
        QThread::msleep(2); // a busy hall's pace, so the test finds it in the middle of sending
    }
    const bool sent = kiosk.hall->ledger()->outbox().waitUntilEmpty(std::chrono::seconds(30));
    kiosk.hall->stop();
    return sent ? 0 : 2;
}
