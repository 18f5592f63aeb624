// The cash page of the main window: its buttons reach the hall's cash desk, and the
// registrar emulator is created at the first showing.
#include "../cashdesk/EmulatorJournal.h"
#include "app/ui/MainWindow.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/CashDeskQuestions.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/Orders.h"
#include "core/DateTime.h"
#include "core/EventLog.h"
#include "core/Messages.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "reports/ReportPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Answers : Prompter
{
    QStringList warnings;
    QList<bool> answers;
    void ShowWarning(const QString &text) override { warnings.append(text); }
    bool AskYesNo(const QString &, Sound) override { return answers.isEmpty() ? false : answers.takeFirst(); }
    void ClickSound() override {}
};

struct NoLog : EventLog
{
    void logEvent(int, int, int, const QString &) override {}
};

struct ScriptedCash : CashDeskQuestions
{
    QStringList information;
    bool checkCloseOfDayPassword() override { return true; }
    std::optional<double> askAmount(bool) override { return std::nullopt; }
    QString askComment(bool) override { return {}; }
    std::optional<CloseDay> askCloseDay(int32_t date, const std::function<int(int32_t)> &) override
    {
        return CloseDay{QStringLiteral("Anna"), date};
    }
    void showInformation(const QString &title, const QString &text) override
    {
        information.append(title + text);
    }
};

struct ShownReports : ReportPresenter
{
    int shown = 0;
    void preview(Report &) override { ++shown; }
};

TEST(HallCashWindowTest, CashPageButtonsReachTheCashDesk)
{
    QTemporaryDir dir;
    ManualClock clock(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
    NoLog log;
    Answers prompter;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        KioskEnvironment env{dir.path(), dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        MainWindow w(env, clock, log, &prompter);
        w.settings().Check_IspFisReg = true;
        w.settings().fiscalRegistrarType = 0;
        w.settings().CheckBox_ParolZ = false;
        w.hall().drivers().setDriversFolder(QStringLiteral(KIOSK_DRIVERS_DIR));
        w.show(); // the first showing creates the registrar's driver object
        ASSERT_NE(w.hall().drivers().atol(), nullptr);
        EXPECT_FALSE(prompter.warnings.contains(Msg(1060)));
        ScriptedCash cash;
        w.hall().cashDesk().setQuestions(&cash);
        ShownReports reports;
        w.hall().setCloseOfCashPresenter(&reports); // instead of the preview window
        w.EnterCashMode();

        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Podsc_Kass")), Qt::LeftButton);
        ASSERT_EQ(cash.information.size(), 1);
        EXPECT_TRUE(cash.information.first().startsWith(Msg(125)));

        // a sale made by hand, then the day closed from its button
        Order sale;
        sale.DT_Opl = clock.currentTime() - 0.01;
        sale.Stoim = sale.StoimItg = sale.Nalich = 100;
        w.orders().history().orders.append(sale);
        w.orders().history().cashTotal = 100;
        prompter.answers = {true};
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("Zakrit_Kassa")), Qt::LeftButton);
        ASSERT_EQ(w.orders().history().cashDays.size(), 1);
        EXPECT_EQ(w.orders().history().cashDays.first().Summa, 100);
        EXPECT_EQ(reports.shown, 1);

        QStringList titles;
        for (const JournalBlock &b : readJournal(dir.filePath(QStringLiteral("journals/AddIn.FprnM45.txt"))))
            titles.append(b.title);
        EXPECT_EQ(titles, QStringList({"X REPORT", "Z REPORT (day 1 closed)"}));
        w.hall().cashDesk().setQuestions(nullptr);

        // Switching fiscal registration on in the settings sets the receipt copies to 0.
        w.EnterSettingsMode();
        auto *copies = w.findChild<QSpinBox *>(QStringLiteral("SpinEdit_KolCopChek"));
        auto *fiscal = w.findChild<QCheckBox *>(QStringLiteral("Check_IspFisReg"));
        ASSERT_TRUE(copies && fiscal);
        copies->setValue(3);
        fiscal->setChecked(false);
        QTest::mouseClick(fiscal, Qt::LeftButton, {}, QPoint(6, fiscal->height() / 2));
        EXPECT_TRUE(fiscal->isChecked());
        EXPECT_EQ(copies->value(), 0);
        w.close();
    }
    QDir::setCurrent(previous);
}

} // namespace
