// The cash day of a hall on the shared Firebird server the test command starts: the
// close-of-day dialog's date checks against ZAKDEN, and the day summed from the orders
// this workstation made since its last close.
#include "app/Hall.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/Orders.h"
#include "core/LocalClock.h"
#include "core/Messages.h"
#include "db/Database.h"
#include "db/FirebirdFixture.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct CloseOnProposedDate : CashDeskQuestions
{
    QList<int32_t> proposed;
    QList<int> problems;
    bool checkCloseOfDayPassword() override { return true; }
    std::optional<double> askAmount(bool) override { return std::nullopt; }
    QString askComment(bool) override { return {}; }
    std::optional<CloseDay> askCloseDay(int32_t date, const std::function<int(int32_t)> &problem) override
    {
        proposed.append(date);
        problems.append(problem(date));
        if (problems.last() != 0)
            return std::nullopt;
        return CloseDay{QStringLiteral("Anna"), date};
    }
    void showInformation(const QString &, const QString &) override {}
};

TEST(HallCashServer, CloseDatesCheckedOnTheServerAndTheDaySummed)
{
    FirebirdServer server;
    ASSERT_TRUE(FirebirdServer::fromEnvironment(&server)) << "no Firebird server (run scripts/test.sh)";
    QString error;
    const QString path = server.createDatabase(QStringLiteral("hallcash.fdb"), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    ASSERT_TRUE(
        server.runSql(path, QStringLiteral("INSERT INTO ZAKDEN (ID, COMP, KASDEN) VALUES (11, 0, 46000);"
                                           "INSERT INTO ZAKDEN (ID, COMP, KASDEN) VALUES (12, 1, 46010);")));

    QTemporaryDir dir;
    LocalClock clock;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    RecordingEventLog log;
    Database db(prompter, clock);
    db.setCredentials(server.user, server.password);
    {
        Hall hall(HallEnvironment{dir.path(), QSize(1280, 1024)}, db, log, prompter, questions,
                  Hall::Services{&db, nullptr});
        hall.loadSettings();
        SettingsData &s = hall.settings();
        s.databaseMode = 2;
        s.Edit_IPServer = server.host;
        s.SpinEdit_Portt = server.port;
        s.Edit_FileBD = path;
        s.CheckBox_IstorZakz = true;
        ASSERT_TRUE(hall.connectDatabase());
        hall.loadCatalogueAndHistory();
        ASSERT_TRUE(hall.serverMode());
        CloseOnProposedDate cash;
        hall.cashDesk().setQuestions(&cash);
        hall.cashDesk().setSettings(hall.cashDeskSettings());

        // Only this workstation's (COMP 0) closed days count.
        struct Case
        {
            int32_t date;
            int message;
        };
        const Case cases[] = {{46000, 509}, {45999, 510}, {46001, 0}, {46010, 0}};
        for (const Case &c : cases)
            EXPECT_EQ(hall.cashDesk().closeDateProblem(c.date), c.message) << c.date;

        // Two orders made here in this run, each saved as a payment saves it (the save
        // hands it to the hall's order ledger), then the close: the day sums them.
        const double now = db.currentTime();
        for (const double price : {100.0, 50.0}) {
            Order o;
            o.NChet = hall.orders().nextInvoiceNumber();
            o.DT_Opl = now - 0.01;
            o.Stoim = o.StoimItg = o.Nalich = price;
            hall.orders().history().orders.append(o);
            hall.orders().history().cashTotal += price;
            hall.orders().saveHistory();
        }
        prompter.answers = {true};
        hall.runCashOperation(QStringLiteral("Zakrit_Kassa"));
        ASSERT_EQ(cash.proposed.size(), 1);
        EXPECT_EQ(cash.proposed.first(), int32_t(std::trunc(db.currentTime()))); // today, not day 0
        ASSERT_EQ(hall.orders().history().cashDays.size(), 1);
        const CashDay &day = hall.orders().history().cashDays.first();
        EXPECT_EQ(day.Chekov, 2);
        EXPECT_EQ(day.Summa, 150);
        EXPECT_EQ(day.Nalich, 150);
        EXPECT_EQ(hall.orders().history().cashTotal, 0);
        // In server mode the history stays in memory: no Istr.v17 is written.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Istr.v17"))));
        hall.cashDesk().setQuestions(nullptr);
    }
    db.closeConnection();
    server.dropDatabase(path);
}

} // namespace
