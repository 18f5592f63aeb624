// The fiscal registrar and the card terminal through the emulator plug-ins, loaded the
// way a real driver is; the emulators' journals are read back for the calls made.
#include "EmulatorJournal.h"
#include "cashdesk/CardAuthorization.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/DriverLibrary.h"
#include "cashdesk/FiscalRegistrar.h"
#include "core/CardHolder.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "platform/KeyStore.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kDriversFolder = QStringLiteral(KIOSK_DRIVERS_DIR);

Order sale(double nalich, double sdacha, double stoimItg = 80)
{
    Order o;
    o.NChet = 7;
    o.Stoim = 80;
    o.StoimItg = stoimItg;
    o.Nalich = nalich;
    o.Sdacha = sdacha;
    OrderLine line;
    line.NameIgri = QStringLiteral("Гонки");
    line.Stoim = 80;
    o.PLKIgri.append(line);
    return o;
}

class FiscalDriversTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    RecordingEventLog log;
    Money money{1, QLatin1Char('.')};
    std::unique_ptr<DeviceDrivers> drivers;
    std::unique_ptr<FiscalRegistrar> registrar;

    DriverLibrary::Places places(const QString &folder = kDriversFolder) const
    {
        return {folder, QString(), dir.filePath(QStringLiteral("kiosk.ini")), dir.path()};
    }
    // Drivers as at the first showing, with the registrar of the given kind.
    void open(bool atol, bool terminal = false)
    {
        registrar.reset();
        drivers = std::make_unique<DeviceDrivers>(places());
        drivers->createAtFirstShowing(true, atol, terminal, 0);
        registrar = std::make_unique<FiscalRegistrar>(*drivers, log, prompter, money);
        FiscalSettings settings;
        settings.atolKind = atol;
        registrar->setSettings(settings);
    }
    QList<JournalBlock> journal(const char *id) const
    {
        return readJournal(dir.filePath(QStringLiteral("journals/%1.txt").arg(QLatin1String(id))));
    }
    void TearDown() override
    {
        registrar.reset();
        drivers.reset();
    }
};

TEST_F(FiscalDriversTest, AtolSaleReceiptCallsInOrder)
{
    open(true);
    ASSERT_NE(drivers->atol(), nullptr);
    ASSERT_TRUE(registrar->registerSale(sale(100, 20)));
    const QList<JournalBlock> blocks = journal("AddIn.FprnM45");
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].title, QStringLiteral("SALE RECEIPT 1"));
    const QStringList expected = {"DeviceEnabled=true", "GetStatus", "Password=1", "Mode=1", "SetMode",
                                  "OpenCheck",
                                  // the invoice line: a header, bold and centred
                                  "FontBold=true", "FontUnderline=false", "Alignment=1",
                                  "Caption=" + Msg(60) + " 7", "AddField", "PrintField",
                                  // the blank line before the games
                                  "FontBold=false", "FontUnderline=false", "Alignment=0",
                                  "Caption= ", "AddField", "PrintField", "TextWrap=1", "Caption=Гонки",
                                  "PrintString", "Price=80", "Quantity=1", "Department=1", "Registration",
                                  // price 80, cash 100, change 20: only the cash payment, of 100
                                  "Summ=100", "TypeClose=0", "Payment", "CloseCheck"};
    EXPECT_EQ(callsFrom(blocks[0], QStringLiteral("DeviceEnabled=true")), expected);
    EXPECT_TRUE(blocks[0].lines.contains(QStringLiteral("change 20.00")));
    EXPECT_TRUE(prompter.warnings.isEmpty());
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 65); // the printed receipt
    EXPECT_EQ(log.entries[0].object, 15);
}

TEST_F(FiscalDriversTest, PaymentsSentByKind)
{
    struct Case
    {
        const char *name;
        double nalich;
        double sdacha;
        QStringList atolPayments;
        QStringList shtrihPayments;
    };
    const Case cases[] = {
        {"cash over the price", 100, 20, {"Summ=100", "TypeClose=0", "Payment"}, {"Summ1=100", "Summ2=0"}},
        {"card only", 0, 0, {"Summ=80", "TypeClose=1", "Payment"}, {"Summ1=0", "Summ2=80"}},
        {"cash and card",
         30,
         0,
         {"Summ=30", "TypeClose=0", "Payment", "Summ=50", "TypeClose=1", "Payment"},
         {"Summ1=30", "Summ2=50"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(true);
        ASSERT_TRUE(registrar->registerSale(sale(c.nalich, c.sdacha)));
        QStringList atol = callsFrom(journal("AddIn.FprnM45").last(), QStringLiteral("Registration")).mid(1);
        atol.removeLast(); // CloseCheck
        EXPECT_EQ(atol, c.atolPayments);

        open(false);
        ASSERT_TRUE(registrar->registerSale(sale(c.nalich, c.sdacha)));
        EXPECT_EQ(callsFrom(journal("Addin.DrvFR").last(), QStringLiteral("Sale")).mid(1, 2),
                  c.shtrihPayments);
        EXPECT_TRUE(prompter.warnings.isEmpty());
        QDir(dir.filePath(QStringLiteral("journals"))).removeRecursively();
    }
}

TEST_F(FiscalDriversTest, ShtrihSaleReceiptCallsInOrder)
{
    open(false);
    ASSERT_NE(drivers->shtrih(), nullptr);
    ASSERT_TRUE(registrar->registerSale(sale(100, 20)));
    const QList<JournalBlock> blocks = journal("Addin.DrvFR");
    ASSERT_EQ(blocks.size(), 1);
    const QStringList expected = {"Password=30",
                                  "UseReceiptRibbon=1",
                                  "UseJournalRibbon=1",
                                  "StringForPrinting=" + Msg(60) + " 7",
                                  "PrintString",
                                  "UseReceiptRibbon=1",
                                  "UseJournalRibbon=1",
                                  "StringForPrinting= ",
                                  "PrintWideString",
                                  "Price=80",
                                  "Quantity=1",
                                  "StringForPrinting=Гонки",
                                  "Tax1=0",
                                  "Tax2=0",
                                  "Tax3=0",
                                  "Tax4=0",
                                  "Sale",
                                  "Summ1=100",
                                  "Summ2=0",
                                  "Summ3=0",
                                  "Summ4=0",
                                  "Tax1=0",
                                  "Tax2=0",
                                  "Tax3=0",
                                  "Tax4=0",
                                  "DiscountOnCheck=0",
                                  "StringForPrinting=",
                                  "CloseCheck"};
    EXPECT_EQ(callsFrom(blocks[0], QStringLiteral("Password=30")), expected);
    EXPECT_EQ(log.codes(), QList<int>{65});
}

TEST_F(FiscalDriversTest, ReceiptHeadAndTailLines)
{
    open(true);
    CardHolder client;
    client.Kod = QStringLiteral("1234");
    client.Adres = QStringLiteral("Lenina 1");
    client.Tel = QStringLiteral("555");
    client.Email = QStringLiteral("a@b.c");
    registrar->setFindClient([&](const QString &code) { return code == client.Kod ? &client : nullptr; });
    registrar->setInvoiceText([](int32_t n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); });
    FiscalSettings s;
    s.establishmentName = QStringLiteral("Hall");
    s.taxpayerNumber = QStringLiteral("7700");
    s.establishmentAddress = QStringLiteral("Street 5");
    s.cardsInUse = true;
    s.printCardData = true;
    s.lastLineOn = true;
    s.lastLine = QStringLiteral("Bye");
    Order o = sale(90, 0, 90);
    o.Naim_Adm = QStringLiteral("Anna");
    o.Kod = client.Kod;
    o.FIO = QStringLiteral("Ivanov");
    o.Skidka = 10;
    o.Avans = 5;
    const QString c = QStringLiteral(": ");
    for (const bool atol : {true, false}) {
        SCOPED_TRACE(atol ? "ATOL" : "Shtrih-M");
        s.atolKind = atol;
        registrar->setSettings(s);
        QStringList head;
        QList<bool> headers;
        for (const FiscalRegistrar::Line &l : registrar->headLines(o)) {
            head.append(l.text);
            headers.append(l.header);
        }
        QStringList expected = {"Hall",
                                Msg(1244) + " 7700",
                                "Street 5",
                                Msg(60) + " 000007",
                                Msg(78) + c + "Anna",
                                Msg(476) + c + "1234",
                                Msg(1144) + c + "Ivanov"};
        // the holder's data: a code of 4 is long enough for ATOL (over 3), not for Shtrih-M (over 4)
        if (atol)
            expected << Msg(445) + c + "Lenina 1" << Msg(446) + c + "555"
                     << "E-mail: a@b.c";
        expected << Msg(61) + c + "10% (8.00)" << Msg(1083) + c + "5.00"
                 << " ";
        EXPECT_EQ(head, expected);
        EXPECT_EQ(headers.mid(0, 4), QList<bool>({true, true, true, true}));
        EXPECT_FALSE(headers.last());
        QStringList tail;
        for (const FiscalRegistrar::Line &l : registrar->tailLines())
            tail.append(l.text);
        EXPECT_EQ(tail, atol ? QStringList({" ", "Bye", " "}) : QStringList({"Bye"}));
    }
}

TEST_F(FiscalDriversTest, RegistrarFailingMidReceipt)
{
    // ATOL: the error box with the device's description, the error logged, the receipt
    // cancelled so that the next one goes through.
    open(true);
    DriverObject *atol = drivers->atol();
    ASSERT_NE(atol, nullptr);
    atol->setProperty(QStringLiteral("FailCode"), -3807);
    atol->setProperty(QStringLiteral("FailOn"), QStringLiteral("Registration"));
    EXPECT_FALSE(registrar->registerSale(sale(80, 0)));
    const QString description = QStringLiteral("Emulated failure -3807 in Registration");
    EXPECT_EQ(prompter.warnings, QStringList(Msg(1059) + QStringLiteral(": ") + description));
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 71);
    EXPECT_EQ(log.entries[0].text, description);
    EXPECT_EQ(journal("AddIn.FprnM45").last().title, QStringLiteral("RECEIPT CANCELLED"));
    atol->setProperty(QStringLiteral("FailCode"), 0);
    EXPECT_TRUE(registrar->registerSale(sale(80, 0)));
    EXPECT_EQ(journal("AddIn.FprnM45").last().title, QStringLiteral("SALE RECEIPT 1"));

    // Shtrih-M: logged as "(code) description", no box.
    prompter.warnings.clear();
    log.entries.clear();
    open(false);
    drivers->shtrih()->setProperty(QStringLiteral("FailCode"), 51);
    drivers->shtrih()->setProperty(QStringLiteral("FailOn"), QStringLiteral("Sale"));
    EXPECT_FALSE(registrar->registerSale(sale(80, 0)));
    EXPECT_TRUE(prompter.warnings.isEmpty());
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_EQ(log.entries[0].code, 71);
    EXPECT_EQ(log.entries[0].text, QStringLiteral("(51) Emulated failure 51 in Sale"));
}

TEST_F(FiscalDriversTest, UnreachableDriverShowsMessage1058ForReceiptsOnly)
{
    for (const bool atol : {true, false}) {
        SCOPED_TRACE(atol ? "ATOL" : "Shtrih-M");
        open(atol);
        prompter.warnings.clear();
        DriverObject *d = drivers->registrar(atol);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->setProperty(QStringLiteral("Unreachable"), true));
        EXPECT_FALSE(registrar->registerSale(sale(80, 0)));
        EXPECT_EQ(prompter.warnings, QStringList(Msg(1058)));
        EXPECT_FALSE(registrar->xReport());
        EXPECT_FALSE(registrar->cashIn(10));
        EXPECT_EQ(prompter.warnings.size(), 1); // the cash operations ignore it
        EXPECT_FALSE(registrar->showProperties());
        EXPECT_EQ(prompter.warnings.size(), 2);
    }
}

TEST_F(FiscalDriversTest, KindSwitchedToAtolWhileRunningFailsUntilRestart)
{
    open(false); // started with Shtrih-M: no ATOL object was created
    EXPECT_EQ(drivers->atol(), nullptr);
    FiscalSettings atol;
    atol.atolKind = true;
    registrar->setSettings(atol);
    EXPECT_FALSE(registrar->registerSale(sale(80, 0)));
    EXPECT_FALSE(registrar->showProperties());
    EXPECT_EQ(prompter.warnings, QStringList({Msg(1058), Msg(1058)}));
    EXPECT_FALSE(registrar->zReport()); // silent for the cash desk
    EXPECT_EQ(prompter.warnings.size(), 2);
    EXPECT_TRUE(journal("AddIn.FprnM45").isEmpty());
}

TEST_F(FiscalDriversTest, CashDeskOperationsCallsAndDayCounters)
{
    struct Case
    {
        const char *name;
        bool atol;
        std::function<bool(FiscalRegistrar &)> run;
        const char *title;
        QStringList calls;
    };
    const Case cases[] = {
        {"ATOL X",
         true,
         [](FiscalRegistrar &r) { return r.xReport(); },
         "X REPORT",
         {"DeviceEnabled=true", "GetStatus", "Password=29", "Mode=2", "SetMode", "ReportType=2", "Report"}},
        {"ATOL Z",
         true,
         [](FiscalRegistrar &r) { return r.zReport(); },
         "Z REPORT (day 1 closed)",
         {"DeviceEnabled=true", "GetStatus", "Password=30", "Mode=3", "SetMode", "ReportType=1", "Report"}},
        {"ATOL in",
         true,
         [](FiscalRegistrar &r) { return r.cashIn(50); },
         "CASH IN",
         {"DeviceEnabled=true", "GetStatus", "Password=1", "Mode=1", "SetMode", "Summ=50", "CashIncome"}},
        {"Shtrih X",
         false,
         [](FiscalRegistrar &r) { return r.xReport(); },
         "X REPORT",
         {"Password=30", "PrintReportWithoutCleaning"}},
        {"Shtrih Z",
         false,
         [](FiscalRegistrar &r) { return r.zReport(); },
         "Z REPORT (day 1 closed)",
         {"Password=30", "PrintReportWithCleaning"}},
        {"Shtrih in",
         false,
         [](FiscalRegistrar &r) { return r.cashIn(50); },
         "CASH IN",
         {"Password=30", "Summ1=50", "CashInCome"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.filePath(QStringLiteral("journals"))).removeRecursively();
        open(c.atol);
        ASSERT_TRUE(c.run(*registrar));
        const QList<JournalBlock> blocks = journal(c.atol ? "AddIn.FprnM45" : "Addin.DrvFR");
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(blocks[0].title, QLatin1String(c.title));
        EXPECT_EQ(callsFrom(blocks[0], c.calls.first()), c.calls);
    }
    EXPECT_TRUE(prompter.warnings.isEmpty());

    // The day counters run on: a sale, then a Z report closes day 1 and day 2 starts empty.
    QDir(dir.filePath(QStringLiteral("journals"))).removeRecursively();
    open(true);
    ASSERT_TRUE(registrar->registerSale(sale(100, 20)));
    ASSERT_TRUE(registrar->zReport());
    ASSERT_TRUE(registrar->xReport());
    const QList<JournalBlock> blocks = journal("AddIn.FprnM45");
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[1].lines, QStringList("day 1: receipts 1, sales 80.00, cash in drawer 80.00"));
    EXPECT_EQ(blocks[2].lines, QStringList("day 2: receipts 0, sales 0.00, cash in drawer 80.00"));
}

TEST_F(FiscalDriversTest, RegistrarCashOutBoundedByItsDrawer)
{
    for (const bool atol : {true, false}) {
        SCOPED_TRACE(atol ? "ATOL" : "Shtrih-M");
        QDir(dir.filePath(QStringLiteral("journals"))).removeRecursively();
        open(atol);
        prompter.warnings.clear();
        log.entries.clear();
        ASSERT_TRUE(registrar->cashIn(50));
        EXPECT_FALSE(registrar->cashOut(50.01));
        EXPECT_EQ(log.codes(), QList<int>{71});
        EXPECT_EQ(prompter.warnings.size(), atol ? 1 : 0);
        EXPECT_TRUE(registrar->cashOut(50));
        EXPECT_EQ(journal(atol ? "AddIn.FprnM45" : "Addin.DrvFR").last().title, QStringLiteral("CASH OUT"));
    }
}

TEST_F(FiscalDriversTest, DriversFoundThroughTheKeyStoreThenTheFolder)
{
    const QString keys = dir.filePath(QStringLiteral("keys.ini"));
    const QString empty = dir.filePath(QStringLiteral("no-drivers"));
    QDir().mkpath(empty);
    DriverLibrary::Places p = places(empty);
    {
        DriverLibrary library(p);
        EXPECT_EQ(library.create(QStringLiteral("AddIn.FprnM45")), nullptr); // nowhere to be found
    }
    platform::KeyStore store(keys);
    ASSERT_TRUE(store.writeString(DriverLibrary::kRegistrationKey + QStringLiteral("AddIn.FprnM45"),
                                  DriverLibrary::kLibraryValue,
                                  kDriversFolder + QStringLiteral("/emulator_fprnm45.so")));
    p.keyStoreFile = keys;
    {
        DriverLibrary library(p);
        std::unique_ptr<DriverObject> atol = library.create(QStringLiteral("AddIn.FprnM45"));
        ASSERT_NE(atol, nullptr);
        EXPECT_EQ(atol->property(QStringLiteral("JournalFile"))->toString(),
                  library.defaultJournal(QStringLiteral("AddIn.FprnM45")));
        EXPECT_EQ(library.create(QStringLiteral("Addin.DrvFR")), nullptr); // registered nowhere
        // the identifier is the one the library serves
        EXPECT_EQ(library.create(QStringLiteral("AddIn.Other")), nullptr);
    }
    // kiosk.ini's section of the identifier sets properties after creation
    {
        QSettings ini(p.iniPath, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Addin.DrvFR/FailCode"), 70);
        ini.setValue(QStringLiteral("Addin.DrvFR/JournalFile"), dir.filePath(QStringLiteral("shtrih.txt")));
    }
    DriverLibrary library(places());
    std::unique_ptr<DriverObject> shtrih = library.create(QStringLiteral("addin.drvfr"));
    ASSERT_NE(shtrih, nullptr);
    EXPECT_EQ(shtrih->property(QStringLiteral("failcode"))->toInt(), 70);
    EXPECT_EQ(shtrih->call(QStringLiteral("PrintReportWithoutCleaning"))->toInt(), 70);
    EXPECT_EQ(shtrih->property(QStringLiteral("JournalFile"))->toString(),
              dir.filePath(QStringLiteral("shtrih.txt")));
    EXPECT_FALSE(shtrih->setProperty(QStringLiteral("NoSuchProperty"), 1));
    EXPECT_FALSE(shtrih->call(QStringLiteral("NoSuchMethod")).has_value());
}

TEST_F(FiscalDriversTest, TerminalAuthorisesThroughTheDriver)
{
    drivers = std::make_unique<DeviceDrivers>(places());
    const DeviceDrivers::Created created = drivers->createAtFirstShowing(false, true, true, 0);
    EXPECT_FALSE(created.terminalFailed);
    EXPECT_EQ(drivers->atol(), nullptr); // fiscal registration off: no registrar object
    ASSERT_NE(drivers->terminal(), nullptr);
    const CardAuthorization card{*drivers->terminal(), log, prompter, QStringLiteral("643")};
    EXPECT_TRUE(card.authorize(50, true));
    const QList<JournalBlock> blocks = journal("AddIn.PayCARD");
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].lines.first(), QStringLiteral("sum 50.00 currency 643 operation 0"));
    EXPECT_EQ(callsFrom(blocks[0], QStringLiteral("OperationType=0")),
              QStringList({"OperationType=0", "PrepareOnLineAuthorization", "Currency=643", "Sum=50",
                           "OnLineAuthorization"}));
    EXPECT_EQ(log.codes(), QList<int>{86}); // the terminal's answer

    drivers->terminalObject()->setProperty(QStringLiteral("FailCode"), -2);
    drivers->terminalObject()->setProperty(QStringLiteral("FailOn"), QStringLiteral("OnLineAuthorization"));
    EXPECT_FALSE(card.authorize(50, true));
    EXPECT_EQ(prompter.warnings.size(), 1); // the refusal
    drivers->terminalObject()->setProperty(QStringLiteral("Unreachable"), true);
    EXPECT_FALSE(card.authorize(50, true)); // the preparation goes unanswered
    EXPECT_EQ(journal("AddIn.PayCARD").size(), 1);

    DeviceDrivers none(places(dir.filePath(QStringLiteral("no-drivers"))));
    const DeviceDrivers::Created missing = none.createAtFirstShowing(true, true, true, 0);
    EXPECT_TRUE(missing.registrarFailed);
    EXPECT_TRUE(missing.terminalFailed);
}

} // namespace
