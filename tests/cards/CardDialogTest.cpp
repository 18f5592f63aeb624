// The card dialog: the code field rules, the lookup, auto-close with its countdown, the
// staff identification and the reader polled by the dialog.
#include "cards/ui/CardDialog.h"

#include "cards/CardEntry.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "support/ScriptedPrompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CardDialogTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsData settings;
    QList<CardHolder> clients;
    ScriptedPrompter prompter;

    void SetUp() override
    {
        settings.CheckBox_IspDK = true;
        settings.CheckBox_AutEntrDK = true;
        settings.CheckBox_PokDanDK = true;
        settings.CheckBox_ZakrDanDK = false;
        settings.CheckBox_ZaprVdDK = false;
        CardHolder h;
        h.FIO = QStringLiteral("Анна О'Нил");
        h.Tel = QStringLiteral("555-01");
        h.Email = QStringLiteral("anna@example.org");
        h.Kod = QStringLiteral("04013500128055");
        h.Skidka = 10;
        h.Avans = 200;
        clients.append(h);
    }
};

TEST_F(CardDialogTest, TypedCodeIsLookedUpOnceItHasThreeDigitsWithAutomaticEntry)
{
    CardEntry entry(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    EXPECT_EQ(entry.caption(), Msg(msg::CardEntryCaption));
    EXPECT_EQ(entry.codeChanged(QStringLiteral("04")), QStringLiteral("04"));
    EXPECT_EQ(entry.lookupCount(), 0);
    entry.codeChanged(QStringLiteral("04013500128055"));
    EXPECT_EQ(entry.lookupCount(), 1);
    EXPECT_EQ(entry.shown().name, QStringLiteral("Анна О'Нил"));
    EXPECT_EQ(entry.prepared().FIO, QStringLiteral("Анна ОНил")); // apostrophes removed
    EXPECT_EQ(entry.prepared().Skidka, 10);
    EXPECT_EQ(entry.prepared().Avans, 200);
    EXPECT_EQ(entry.prepared().Email, QStringLiteral("anna@example.org"));
    EXPECT_TRUE(entry.shown().holderReadOnly);

    // Without showing the holder's data the values still reach the prepared order.
    settings.CheckBox_PokDanDK = false;
    CardEntry quiet(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    quiet.codeChanged(QStringLiteral("04013500128055"));
    EXPECT_TRUE(quiet.shown().name.isEmpty());
    EXPECT_EQ(quiet.prepared().Skidka, 10);

    // Automatic entry off: nothing is looked up until confirmed.
    settings.CheckBox_AutEntrDK = false;
    CardEntry manual(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    manual.codeChanged(QStringLiteral("0401350012805 5"));
    EXPECT_EQ(manual.lookupCount(), 0);
    manual.confirm();
    EXPECT_TRUE(manual.accepted());
    EXPECT_EQ(manual.enteredCode(), QStringLiteral("04013500128055"));
}

TEST_F(CardDialogTest, ManualEntryForbiddenEmptiesTypedDigitsButKeepsAWholeReaderCode)
{
    settings.CheckBox_ZaprVdDK = true;
    CardEntry entry(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    EXPECT_EQ(entry.codeChanged(QStringLiteral("0")), QString());
    EXPECT_EQ(entry.codeChanged(QStringLiteral("04")), QString());
    EXPECT_EQ(entry.lookupCount(), 0);
    QSignalSpy set(&entry, &CardEntry::codeFieldSet);
    const int clicks = prompter.clicks;
    entry.readerCode(QStringLiteral("04013500128055"));
    EXPECT_EQ(set.size(), 1);
    EXPECT_EQ(prompter.clicks, clicks + 1);
    EXPECT_EQ(entry.lookupCount(), 1); // looked up at once with automatic entry
    EXPECT_EQ(entry.prepared().Skidka, 10);
}

TEST_F(CardDialogTest, AutoCloseCountsDownInTheCaptionAndClosesAccepted)
{
    settings.CheckBox_ZakrDanDK = true;
    settings.SpinEdit_ZakrDanSekDK = 10;
    CardEntry entry(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    QSignalSpy started(&entry, &CardEntry::autoCloseStarted);
    QSignalSpy finished(&entry, &CardEntry::finished);
    entry.codeChanged(QStringLiteral("99999")); // no such card
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.first().at(0).toInt(), 10000);
    EXPECT_TRUE(started.first().at(1).toBool());
    EXPECT_EQ(entry.caption(), QStringLiteral(" - 10"));
    entry.countdownTick();
    EXPECT_EQ(entry.caption(), QStringLiteral(" - 9"));
    entry.codeChanged(QStringLiteral("999999")); // another lookup does not restart it
    EXPECT_EQ(started.size(), 1);
    for (int i = 0; i < 12; ++i)
        entry.countdownTick();
    EXPECT_EQ(entry.caption(), QStringLiteral(" - 0"));
    entry.autoCloseElapsed();
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(entry.accepted());
    EXPECT_EQ(entry.enteredCode(), QStringLiteral("999999"));

    // With the holder found the caption names the holder.
    CardEntry found(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    found.codeChanged(QStringLiteral("04013500128055"));
    EXPECT_EQ(found.caption(), QStringLiteral("Анна ОНил - 10"));
}

TEST_F(CardDialogTest, CancelOrAnEmptyCodeIsNotAccepted)
{
    CardEntry cancelled(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    cancelled.codeChanged(QStringLiteral("04013500128055"));
    cancelled.cancel();
    EXPECT_FALSE(cancelled.accepted());
    EXPECT_TRUE(cancelled.enteredCode().isEmpty());

    CardEntry empty(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter);
    empty.codeChanged(QStringLiteral("abc"));
    empty.confirm();
    EXPECT_FALSE(empty.accepted());
}

TEST_F(CardDialogTest, StaffIdentificationNamesTheFunctionOrTheAdministratorAndClosesAfterASecond)
{
    settings.PasEdit_ParolN = QStringLiteral("1234");
    settings.Password_ParolZakProg = QStringLiteral("1234"); // a later match overwrites
    settings.Password_ParolZakDen = QStringLiteral("777");
    Administrator admin;
    admin.Naim = QStringLiteral("Ольга");
    admin.Parol = QStringLiteral("5555");
    settings.administrators.append(admin);
    struct Case
    {
        QString code;
        QString name;
    };
    const QList<Case> cases = {{QStringLiteral("1234"), Msg(msg::CloseProgramStaff)},
                               {QStringLiteral("777"), Msg(msg::CloseOfDayStaff)},
                               {QStringLiteral("5555"), QStringLiteral("Ольга")},
                               {QStringLiteral("0000"), QString()}};
    for (const Case &c : cases) {
        CardEntry entry(CardEntry::Mode::Staff, settings, clients, dir.path(), prompter);
        EXPECT_EQ(entry.caption(), Msg(msg::StaffIdentification));
        QSignalSpy started(&entry, &CardEntry::autoCloseStarted);
        entry.codeChanged(c.code);
        EXPECT_EQ(entry.shown().name, c.name) << c.code.toStdString();
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(started.first().at(0).toInt(), 1000);
    }

    // The dialog itself closes one second after the lookup.
    CardDialog dialog(CardEntry::Mode::Staff, settings, clients, dir.path(), prompter, nullptr, {});
    dialog.show();
    auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("PasswordEdit_KodDK"));
    ASSERT_NE(code, nullptr);
    EXPECT_FALSE(dialog.findChild<QLineEdit *>(QStringLiteral("Edit_TelKientDK"))->isVisible());
    QTest::keyClicks(code, QStringLiteral("5555"));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("Edit_FIOKientDK"))->text(),
              QStringLiteral("Ольга"));
    EXPECT_TRUE(dialog.isVisible());
    QTest::qWait(700);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 1500));
    EXPECT_TRUE(dialog.accepted());
    EXPECT_EQ(dialog.enteredCode(), QStringLiteral("5555"));
}

TEST_F(CardDialogTest, DialogPollsTheReaderAndShowsTheHolderThenApplies)
{
    settings.Check_IspRFID = true;
    settings.CheckBox_ZaprVdDK = true;
    int polls = 0;
    CardDialog dialog(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter, nullptr,
                      [&polls]() -> std::optional<QString> {
                          return ++polls < 2 ? std::nullopt
                                             : std::optional<QString>(QStringLiteral("04013500128055"));
                      });
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TAForm12"));
    dialog.show();
    auto *reader = dialog.findChild<QTimer *>(QStringLiteral("TimerRFID"));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->isActive());
    EXPECT_EQ(reader->interval(), 700);
    auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("PasswordEdit_KodDK"));
    QTest::keyClick(code, Qt::Key_7); // typed by hand: emptied at once
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !code->text().isEmpty(); }, 3000));
    EXPECT_EQ(code->text(), QStringLiteral("04013500128055"));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("Edit_FIOKientDK"))->text(),
              QStringLiteral("Анна О'Нил"));
    EXPECT_TRUE(dialog.findChild<QLineEdit *>(QStringLiteral("Edit_FIOKientDK"))->isReadOnly());
    EXPECT_EQ(dialog.findChild<QSpinBox *>(QStringLiteral("SpinEdit_SkidKientDK"))->value(), 10);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button_OK")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.accepted());
    EXPECT_EQ(dialog.enteredCode(), QStringLiteral("04013500128055"));
}

TEST_F(CardDialogTest, EscapeCancels)
{
    CardDialog dialog(CardEntry::Mode::Payment, settings, clients, dir.path(), prompter, nullptr, {});
    dialog.show();
    auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("PasswordEdit_KodDK"));
    QTest::keyClicks(code, QStringLiteral("04013500128055"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.accepted());
    EXPECT_TRUE(dialog.enteredCode().isEmpty());
}

} // namespace
