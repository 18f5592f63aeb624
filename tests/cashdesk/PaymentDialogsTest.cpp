#include "cashdesk/PaymentTerminal.h"
#include "cashdesk/ui/AmountKeypad.h"
#include "cashdesk/ui/PaymentDialog.h"
#include "cashdesk/ui/PriceChoiceDialog.h"
#include "core/EventLog.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Prompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class RecordingPrompter : public Prompter
{
public:
    QStringList warnings;
    int clicks = 0;
    void ShowWarning(const QString &text) override { warnings.append(text); }
    bool AskYesNo(const QString &, Sound) override { return false; }
    void ClickSound() override { ++clicks; }
};

class RecordingLog : public EventLog
{
public:
    QStringList entries;
    void logEvent(int code, int ntab, int, const QString &prim) override
    {
        entries.append(QStringLiteral("%1/%2 %3").arg(code).arg(ntab).arg(prim));
    }
};

/// A terminal driver that answers with set codes and records the calls.
class TestTerminal : public PaymentTerminal
{
public:
    int prepareCode = 0;
    int authoriseCode = 0;
    QStringList calls;
    void setOperationType(int type) override { calls.append(QStringLiteral("type %1").arg(type)); }
    int PrepareOnLineAuthorization() override
    {
        calls.append(QStringLiteral("prepare"));
        return prepareCode;
    }
    std::optional<QString> ResultDescription() override { return QStringLiteral("Card"); }
    std::optional<QString> ResultPrompt() override { return std::nullopt; } // the driver fails here
    void setCurrency(const QString &code) override { calls.append(QStringLiteral("currency ") + code); }
    void setSum(double sum) override { calls.append(QStringLiteral("sum %1").arg(sum)); }
    int OnLineAuthorization() override
    {
        calls.append(QStringLiteral("authorise"));
        return authoriseCode;
    }
};

class PaymentDialogsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "PaymentDialogsTest";
        static char *argv[] = {arg0, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    QPushButton *button(QWidget &w, const char *name)
    {
        return w.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void click(QWidget &w, const char *name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }

    Money money{1, QLatin1Char(',')};
    RecordingPrompter prompter;
    RecordingLog log;
};

// ---- numeric keypad ----

TEST_F(PaymentDialogsTest, KeypadStepsInPriceUse)
{
    AmountKeypad keypad(AmountKeypad::Use::Price, 150, money, prompter, 100);
    EXPECT_EQ(keypad.windowTitle(), Msg(694));
    EXPECT_EQ(keypad.display(), QStringLiteral("150.00"));
    click(keypad, "Button10p");
    EXPECT_EQ(keypad.display(), QStringLiteral("160.00"));

    AmountKeypad low(AmountKeypad::Use::Price, 5, money, prompter, 100);
    click(low, "Button10m");
    EXPECT_EQ(low.display(), QStringLiteral("0.00"));
    QTest::keyClick(&low, Qt::Key_Asterisk, Qt::KeypadModifier); // acts as +10
    EXPECT_EQ(low.display(), QStringLiteral("10.00"));
    EXPECT_EQ(prompter.clicks, 3);
}

TEST_F(PaymentDialogsTest, KeypadSignedEntryAddsToTheValue)
{
    struct Case
    {
        const char *keys;
        int sign;
        double in;
        double out;
    };
    const Case cases[] = {
        {"50", 1, 100, 150},
        {"200", 2, 100, 0}, // never below 0
        {"", 1, 100, 100},  // a lone sign keeps the value passed in
        {"30", 2, 100, 70},
    };
    for (const Case &c : cases) {
        AmountKeypad keypad(AmountKeypad::Use::Price, c.in, money, prompter, 100);
        click(keypad, c.sign == 1 ? "Button_p" : "Button_m");
        QTest::keyClicks(&keypad, QString::fromLatin1(c.keys));
        click(keypad, "Button_OK");
        EXPECT_TRUE(keypad.confirmed());
        EXPECT_EQ(keypad.value(), c.out) << c.keys;
    }
}

TEST_F(PaymentDialogsTest, KeypadDelAndBackspace)
{
    AmountKeypad del(AmountKeypad::Use::Price, 0, money, prompter, 100);
    QTest::keyClick(&del, Qt::Key_7); // fresh: replaces "0.00"
    EXPECT_EQ(del.display(), QStringLiteral("7"));
    click(del, "Button_Del");
    EXPECT_EQ(del.display(), QString());

    AmountKeypad back(AmountKeypad::Use::Price, 0, money, prompter, 100);
    QTest::keyClick(&back, Qt::Key_7);
    QTest::keyClick(&back, Qt::Key_Backspace);
    EXPECT_EQ(back.display(), QStringLiteral("0"));
    QTest::keyClick(&back, Qt::Key_4); // fresh again: replaces the "0"
    EXPECT_EQ(back.display(), QStringLiteral("4"));
}

TEST_F(PaymentDialogsTest, KeypadInPaymentUse)
{
    AmountKeypad keypad(AmountKeypad::Use::Payment, 30, money, prompter, 100);
    EXPECT_EQ(keypad.display(), QStringLiteral("0"));
    for (const char *name :
         {"Button1p", "Button1m", "Button10p", "Button10m", "Button_p", "Button_m", "Button_Del"})
        EXPECT_FALSE(button(keypad, name)->isEnabled()) << name;
    EXPECT_TRUE(button(keypad, "Button_Tochka")->isEnabled());
    QTest::keyClick(&keypad, Qt::Key_Asterisk, Qt::KeypadModifier); // disabled: nothing
    EXPECT_EQ(keypad.display(), QStringLiteral("0"));
    QTest::keyClick(&keypad, Qt::Key_Plus, Qt::KeypadModifier); // the key still sets the sign
    EXPECT_EQ(keypad.display(), QStringLiteral("+"));
    QTest::keyClick(&keypad, Qt::Key_5);
    QTest::keyClick(&keypad, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keypad.value(), 35);
}

TEST_F(PaymentDialogsTest, KeypadPointAndEmptyDisplay)
{
    AmountKeypad point(AmountKeypad::Use::Payment, 30, money, prompter, 100);
    click(point, "Button_Tochka");
    EXPECT_EQ(point.display(), QStringLiteral("0."));
    QTest::keyClick(&point, Qt::Key_5);
    click(point, "Button_OK");
    EXPECT_EQ(point.value(), 0.5);

    AmountKeypad lone(AmountKeypad::Use::Payment, 30, money, prompter, 100);
    QTest::keyClick(&lone, Qt::Key_Period); // a fresh "0" becomes "."
    EXPECT_EQ(lone.display(), QStringLiteral("."));
    click(lone, "Button_OK");
    EXPECT_TRUE(lone.confirmed());
    EXPECT_EQ(lone.value(), 30); // no number: the value passed in stays

    AmountKeypad esc(AmountKeypad::Use::Payment, 30, money, prompter, 100);
    QTest::keyClick(&esc, Qt::Key_9);
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.confirmed());
    EXPECT_EQ(esc.value(), 30);
}

// ---- payment dialog ----

TEST_F(PaymentDialogsTest, CashAboveTheAmountDueGivesChange)
{
    PaymentDialog dialog(80, money, prompter, log, {});
    EXPECT_EQ(dialog.Edit_Summa->text(), QStringLiteral("80.00"));
    EXPECT_EQ(dialog.Label_Nal->text(), Msg(855));
    QTest::mouseClick(dialog.Edit_Nal, Qt::LeftButton);
    dialog.Edit_Elektr->setText(QStringLiteral("5"));
    QTest::keyClicks(dialog.Edit_Nal, QStringLiteral("100"));
    EXPECT_EQ(dialog.Edit_Elektr->text(), QString());
    EXPECT_EQ(dialog.Edit_Sdach->text(), QStringLiteral("20.00"));
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_TRUE(dialog.confirmed());
    EXPECT_EQ(dialog.cashHandedOver(), 100);
    EXPECT_EQ(dialog.change(), 20);
}

TEST_F(PaymentDialogsTest, CashBelowTheAmountDueLeavesTheRestToTheCard)
{
    PaymentDialog dialog(80, money, prompter, log, {});
    QTest::mouseClick(dialog.Edit_Nal, Qt::LeftButton);
    QTest::keyClicks(dialog.Edit_Nal, QStringLiteral("50"));
    EXPECT_EQ(dialog.Edit_Elektr->text(), QStringLiteral("30.00"));
    EXPECT_EQ(dialog.Edit_Sdach->text(), QString());
}

TEST_F(PaymentDialogsTest, TypingBeforeAnyClickChangesOnlyTheChange)
{
    PaymentDialog dialog(80, money, prompter, log, {});
    QTest::keyClicks(dialog.Edit_Nal, QStringLiteral("50"));
    EXPECT_EQ(dialog.Edit_Elektr->text(), QString());
    dialog.Edit_Nal->clear();
    QTest::keyClicks(dialog.Edit_Nal, QStringLiteral("90"));
    EXPECT_EQ(dialog.Edit_Elektr->text(), QString());
    EXPECT_EQ(dialog.Edit_Sdach->text(), QStringLiteral("10.00"));
}

TEST_F(PaymentDialogsTest, AllCashAndAllCardKeys)
{
    PaymentDialog dialog(80, money, prompter, log, {});
    QTest::keyClick(&dialog, Qt::Key_F11);
    EXPECT_EQ(dialog.Edit_Nal->text(), QStringLiteral("80.00"));
    EXPECT_EQ(dialog.Edit_Elektr->text(), QStringLiteral("0.00"));
    QTest::keyClick(&dialog, Qt::Key_F12);
    EXPECT_EQ(dialog.Edit_Elektr->text(), QStringLiteral("80.00"));
    EXPECT_EQ(dialog.Edit_Nal->text(), QStringLiteral("0.00"));
}

TEST_F(PaymentDialogsTest, PayNeedsANumber)
{
    PaymentDialog empty(80, money, prompter, log, {});
    empty.Button_OplClick();
    EXPECT_FALSE(empty.confirmed());

    PaymentDialog card(80, money, prompter, log, {});
    card.Edit_Elektr->setText(QStringLiteral("80"));
    card.Button_OplClick();
    ASSERT_TRUE(card.confirmed());
    EXPECT_EQ(card.cashHandedOver(), 0);
    EXPECT_EQ(card.nonCash(), 80);

    PaymentDialog esc(80, money, prompter, log, {});
    esc.Edit_Nal->setText(QStringLiteral("80"));
    QTest::keyClick(&esc, Qt::Key_Escape);
    EXPECT_FALSE(esc.confirmed());
}

TEST_F(PaymentDialogsTest, CardTerminalAuthorisation)
{
    struct Case
    {
        const char *name;
        int prepare;
        int authorise;
        bool confirmed;
        const char *warning; // empty: none
        bool requestSent;
    };
    const QString event = Msg(1190) + QStringLiteral(": Card - ");
    const Case cases[] = {
        {"approved", 0, 0, true, "", true},
        {"refused", 0, -1, false, "Оплата нет", true},
        {"silent refusal", 0, -10500, false, "", true},
        {"preparation failed", -3, 0, false, "event", false},
        {"-5 is no preparation error", -5, 0, true, "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTerminal terminal;
        terminal.prepareCode = c.prepare;
        terminal.authoriseCode = c.authorise;
        prompter.warnings.clear();
        log.entries.clear();
        PaymentDialog::Options options;
        options.useTerminal = true;
        options.terminal = &terminal;
        PaymentDialog dialog(80, money, prompter, log, options);
        dialog.Edit_Nal->setText(QStringLiteral("30"));
        dialog.Edit_Elektr->setText(QStringLiteral("50"));
        dialog.Button_OplClick();
        EXPECT_EQ(dialog.confirmed(), c.confirmed);
        const QString warning = QString::fromUtf8(c.warning);
        EXPECT_EQ(prompter.warnings, warning.isEmpty()
                                         ? QStringList()
                                         : QStringList(warning == QLatin1String("event") ? event : warning));
        EXPECT_EQ(log.entries, QStringList(QStringLiteral("86/9 Card - ")));
        EXPECT_EQ(terminal.calls.contains(QStringLiteral("authorise")), c.requestSent);
        if (c.requestSent) {
            EXPECT_EQ(terminal.calls,
                      QStringList({"type 0", "prepare", "currency 643", "sum 50", "authorise"}));
        }
    }

    // no driver object: the dialog stays open
    PaymentDialog::Options missing;
    missing.useTerminal = true;
    PaymentDialog dialog(80, money, prompter, log, missing);
    dialog.Edit_Elektr->setText(QStringLiteral("80"));
    dialog.Button_OplClick();
    EXPECT_FALSE(dialog.confirmed());
}

TEST_F(PaymentDialogsTest, TouchFieldsUseTheKeypad)
{
    PaymentDialog::Options options;
    options.touch = true;
    PaymentDialog dialog(80, money, prompter, log, options);
    QList<double> shown;
    bool confirm = false;
    double typed = 0;
    dialog.setKeypad([&](double &value) {
        shown.append(value);
        if (confirm)
            value = typed;
        return confirm;
    });
    dialog.Edit_Nal->setText(QStringLiteral("50"));
    QTest::mouseClick(dialog.Edit_Nal, Qt::LeftButton); // keypad closed with Esc
    EXPECT_EQ(dialog.Edit_Nal->text(), QStringLiteral("50.00"));
    confirm = true;
    typed = 100;
    QTest::mouseClick(dialog.Edit_Nal, Qt::LeftButton);
    EXPECT_EQ(shown, QList<double>({50, 50}));
    EXPECT_EQ(dialog.Edit_Nal->text(), QStringLiteral("100.00"));
    EXPECT_EQ(dialog.Edit_Sdach->text(), QStringLiteral("20.00"));
    EXPECT_FALSE(dialog.confirmed()); // the keypad's OK is not the payment's
}

// ---- price choice ----

TEST_F(PaymentDialogsTest, PriceChoiceKeys)
{
    Game game;
    game.VremIgr = 600;
    game.CenaVrem = 50;
    game.CenaIgri = 100;
    const Money whole(3);
    struct Case
    {
        QKeySequence keys;
        bool chosen;
        double price;
        int kind;
    };
    const Case cases[] = {
        {QKeySequence(Qt::Key_T), true, 50, 0},
        {QKeySequence(Qt::Key_I), true, 100, 1},
        {QKeySequence(Qt::CTRL | Qt::Key_A), false, 0, 0},
    };
    for (const Case &c : cases) {
        PriceChoiceDialog dialog(game, whole, QStringLiteral(" руб"));
        EXPECT_EQ(dialog.ButtonLabel_CenaVrem->text(), QStringLiteral("50 руб / 600 ") + Msg(325));
        EXPECT_EQ(dialog.ButtonLabel_CenaIgri->text(), QStringLiteral("100 руб"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape); // not a way out
        EXPECT_TRUE(dialog.isVisible());
        QTest::keySequence(&dialog, c.keys);
        EXPECT_FALSE(dialog.isVisible()) << c.keys.toString().toStdString();
        EXPECT_EQ(dialog.chosen(), c.chosen);
        EXPECT_EQ(dialog.price(), c.price);
        EXPECT_EQ(dialog.kind(), c.kind);
    }
}

} // namespace
