// The card registry's rules: checks in their order, codes, photos, ladder, sorting,
// search and the counter resets.
#include "cards/CardRegistry.h"

#include "cards/DiscountLadder.h"
#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Settings.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

double serialOf(int y, int m, int d)
{
    return datetime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(12, 0)));
}

class CardRegistryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsData settings;
    ManualClock clock{serialOf(2026, 3, 10)};
    ScriptedPrompter prompter;
    RecordingEventLog log;
    Money money{1, QLatin1Char('.')};
    int changes = 0;
    std::unique_ptr<CardRegistry> registry;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        registry = std::make_unique<CardRegistry>(settings, dir.path(), clock, prompter, log, money);
        registry->setChangedCallback([this] { ++changes; });
    }

    static HolderInput holder(const QString &name, const QString &code)
    {
        HolderInput in;
        in.name = name;
        in.code = code;
        return in;
    }

    QString picture(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST_F(CardRegistryTest, AddChecksRunInOrderAndRefuseWithTheirMessageAndField)
{
    ASSERT_TRUE(registry->addHolder(holder(QStringLiteral("Иван Петров"), QStringLiteral("1111"))).done);
    prompter.warnings.clear();
    struct Case
    {
        const char *what;
        QString name;
        QString code;
        QString message;
        HolderField focus;
    };
    const QList<Case> cases = {
        {"name of two characters, the code also bad", QStringLiteral(" Ив' "), QStringLiteral("1"),
         Msg(msg::HolderNameTooShort), HolderField::Name},
        {"same name in other case", QStringLiteral("иван петров"), QStringLiteral("2222"),
         Msg(msg::HolderWord) + QStringLiteral(" Иван Петров ") + Msg(msg::HolderExists), HolderField::Name},
        {"three digits", QStringLiteral("Анна"), QStringLiteral("1-2-3"), Msg(msg::CardCodeTooShort),
         HolderField::Code},
        {"letters only", QStringLiteral("Анна"), QStringLiteral("abcdef"), Msg(msg::CardCodeTooShort),
         HolderField::Code},
        {"code in use", QStringLiteral("Анна"), QStringLiteral("11 11"),
         Msg(msg::CardCodeUsedBy) + QStringLiteral(" Иван Петров."), HolderField::Code},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompter.warnings.clear();
        const RegistryOutcome out = registry->addHolder(holder(c.name, c.code));
        EXPECT_FALSE(out.done);
        EXPECT_EQ(out.focus, c.focus);
        EXPECT_EQ(prompter.warnings, QStringList{c.message});
    }
    EXPECT_EQ(registry->holders().size(), 1); // nothing half-saved
}

TEST_F(CardRegistryTest, AddedHolderKeepsTheDigitsOfItsCodeAndCleanTexts)
{
    struct Case
    {
        QString typed;
        QString stored;
    };
    const QList<Case> cases = {
        {QStringLiteral("12-34 56"), QStringLiteral("123456")},
        {QStringLiteral("0042"), QStringLiteral("0042")}, // leading zeros are part of the code
        {QStringLiteral("No.98 76x"), QStringLiteral("9876")},
    };
    int n = 0;
    for (const Case &c : cases) {
        HolderInput in = holder(QStringLiteral("  Клиент'%1  ").arg(++n), c.typed);
        in.phone = QStringLiteral(" +7 (900) 'ab' ");
        in.advance = -50;
        in.discount = 15;
        in.birthday = int32_t(serialOf(1990, 5, 4));
        const RegistryOutcome out = registry->addHolder(in);
        ASSERT_TRUE(out.done) << c.typed.toStdString();
        const CardHolder &h = registry->holders().at(out.row);
        EXPECT_EQ(h.Kod, c.stored);
        EXPECT_EQ(h.FIO, QStringLiteral("Клиент%1").arg(n));
        EXPECT_EQ(h.Tel, QStringLiteral("+7 (900) ab"));
        EXPECT_EQ(h.Avans, 0); // a negative advance becomes 0
        EXPECT_EQ(h.Skidka, 15);
        EXPECT_EQ(h.DatS, clock.currentTime());
        EXPECT_TRUE(h.Izm);
    }
    EXPECT_EQ(changes, 3);
    ASSERT_EQ(log.entries.size(), 3);
    EXPECT_EQ(log.entries.first().code, CardRegistry::kLogHolderAdded);
    EXPECT_EQ(log.entries.first().object, CardRegistry::kLogObjectHolders);
}

TEST_F(CardRegistryTest, EditExcludesItselfKeepsCountersAndCountsTheUntrimmedName)
{
    ASSERT_TRUE(registry->addHolder(holder(QStringLiteral("Первый"), QStringLiteral("1111"))).done);
    ASSERT_TRUE(registry->addHolder(holder(QStringLiteral("Второй"), QStringLiteral("2222"))).done);
    settings.clients[1].Summa = 700;
    settings.clients[1].SmSkid = 30;
    const double created = settings.clients[1].DatS;
    clock.advanceSeconds(3600);

    HolderInput in = holder(QStringLiteral("Второй"), QStringLiteral("2222 3"));
    in.advance = 120;
    RegistryOutcome out = registry->editHolder(1, in);
    ASSERT_TRUE(out.done);
    EXPECT_EQ(settings.clients[1].Kod, QStringLiteral("22223"));
    EXPECT_EQ(settings.clients[1].Avans, 120);
    EXPECT_EQ(settings.clients[1].Summa, 700);
    EXPECT_EQ(settings.clients[1].SmSkid, 30);
    EXPECT_EQ(settings.clients[1].DatS, created);
    EXPECT_EQ(log.entries.last().code, CardRegistry::kLogHolderEdited);

    // Another holder's code is refused; "  a" has three characters as typed.
    out = registry->editHolder(1, holder(QStringLiteral("Второй"), QStringLiteral("1111")));
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.focus, HolderField::Code);
    out = registry->editHolder(1, holder(QStringLiteral("  a"), QStringLiteral("5555")));
    EXPECT_TRUE(out.done);
    EXPECT_EQ(settings.clients[1].FIO, QStringLiteral("a"));
    // No selection edits the first row.
    out = registry->editHolder(-1, holder(QStringLiteral("Первый!"), QStringLiteral("1111")));
    EXPECT_EQ(out.row, 0);
    EXPECT_EQ(settings.clients[0].FIO, QStringLiteral("Первый!"));
}

TEST_F(CardRegistryTest, DeleteAsksAndSelectsTheSameRowOrTheLast)
{
    for (const char *code : {"1111", "2222", "3333"})
        ASSERT_TRUE(
            registry->addHolder(holder(QStringLiteral("Клиент ") + QLatin1String(code), QLatin1String(code)))
                .done);
    prompter.answers = {false, true, true, true, true};
    EXPECT_FALSE(registry->deleteHolder(2).done);
    EXPECT_EQ(prompter.questions.last(), QStringLiteral("               ") + Msg(msg::DeleteHolder) +
                                             QStringLiteral(" Клиент 3333 ") + Msg(msg::FromList));
    EXPECT_EQ(registry->deleteHolder(2).row, 1); // the last row: the new last one
    EXPECT_EQ(registry->deleteHolder(0).row, 0);
    EXPECT_EQ(registry->holders().first().Kod, QStringLiteral("2222"));
    EXPECT_EQ(registry->deleteHolder(0).row, -1); // one row: an empty list
    EXPECT_TRUE(registry->holders().isEmpty());
    EXPECT_FALSE(registry->deleteHolder(0).done);
    EXPECT_EQ(log.entries.last().code, CardRegistry::kLogHolderDeleted);
}

TEST_F(CardRegistryTest, PhotosAreCopiedScaledToSixHundredPixelsHigh)
{
    struct Case
    {
        int width, height, expectWidth, expectHeight;
    };
    const QList<Case> cases = {
        {1200, 2000, 360, 600}, {401, 601, 400, 600}, {320, 240, 320, 240}, {5, 600, 5, 600}};
    for (const Case &c : cases) {
        const QString src = picture(QStringLiteral("src.png"), c.width, c.height);
        const QString dest = dir.filePath(QStringLiteral("out.jpg"));
        ASSERT_TRUE(CardRegistry::copyPhoto(src, dest));
        QImageReader reader(dest);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), QSize(c.expectWidth, c.expectHeight)) << c.width << "x" << c.height;
    }
    // Not a picture: nothing written.
    QFile text(dir.filePath(QStringLiteral("note.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    EXPECT_FALSE(CardRegistry::copyPhoto(text.fileName(), dir.filePath(QStringLiteral("bad.jpg"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("bad.jpg"))));
}

TEST_F(CardRegistryTest, HolderPhotoGoesIntoThePhotoFolderAndAnExistingNameIsAsked)
{
    HolderInput in = holder(QStringLiteral("С фото"), QStringLiteral("4444"));
    in.photoPath = picture(QStringLiteral("face.png"), 900, 1200);
    ASSERT_TRUE(registry->addHolder(in).done);
    EXPECT_EQ(registry->holders().last().Foto, QStringLiteral("face.png"));
    EXPECT_EQ(QImageReader(QDir(registry->photoFolder()).filePath(QStringLiteral("face.png"))).size(),
              QSize(450, 600));
    EXPECT_FALSE(registry->holderPhoto(0).isNull());

    // The same file name again: No cancels the add.
    in = holder(QStringLiteral("Другой"), QStringLiteral("5555"));
    in.photoPath = picture(QStringLiteral("face.png"), 100, 100);
    prompter.answers = {false};
    const RegistryOutcome out = registry->addHolder(in);
    EXPECT_FALSE(out.done);
    EXPECT_EQ(out.focus, HolderField::Photo);
    EXPECT_EQ(prompter.questions.last(),
              Msg(msg::PhotoFileExists) + QStringLiteral("\n\n") + Msg(msg::ReplaceAndEnter));
    EXPECT_EQ(registry->holders().size(), 1);

    // A file that is no picture leaves the photo unset; the holder is still added.
    QFile bad(dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("garbage");
    bad.close();
    in.photoPath = bad.fileName();
    ASSERT_TRUE(registry->addHolder(in).done);
    EXPECT_TRUE(registry->holders().last().Foto.isEmpty());

    // A photo file that disappeared: no photo, and the name is cleared.
    ASSERT_TRUE(QFile::remove(QDir(registry->photoFolder()).filePath(QStringLiteral("face.png"))));
    EXPECT_TRUE(registry->holderPhoto(0).isNull());
    EXPECT_TRUE(registry->holders().first().Foto.isEmpty());

    // Deleting a holder deletes its photo.
    in = holder(QStringLiteral("Третий"), QStringLiteral("6666"));
    in.photoPath = picture(QStringLiteral("third.png"), 50, 50);
    ASSERT_TRUE(registry->addHolder(in).done);
    prompter.answers = {true};
    ASSERT_TRUE(registry->deleteHolder(int(registry->holders().size()) - 1).done);
    EXPECT_FALSE(QFile::exists(QDir(registry->photoFolder()).filePath(QStringLiteral("third.png"))));
}

TEST_F(CardRegistryTest, GrowingDiscountTakesTheLastStepStrictlyBelowTheSum)
{
    ASSERT_TRUE(registry->addStep(5000.7, 10).done);
    ASSERT_TRUE(registry->addStep(1000, 5).done);
    ASSERT_EQ(registry->ladder().size(), 2);
    EXPECT_EQ(registry->ladder().at(0).Summa, 1000); // adding sorts
    EXPECT_EQ(registry->ladder().at(1).Summa, 5000); // the whole amount typed
    struct Case
    {
        double summa;
        uint8_t stored;
        uint8_t expected;
    };
    const QList<Case> cases = {{1000, 3, 3}, {1000.01, 3, 5}, {7000, 3, 10}, {0, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(discount::ladderPercent(registry->ladder(), c.summa, c.stored), c.expected) << c.summa;

    // An edit leaves the ladder unsorted: the last matching step in list order wins.
    ASSERT_TRUE(registry->editStep(0, 6000, 7).done);
    EXPECT_EQ(registry->ladder().at(0).Summa, 6000);
    EXPECT_EQ(discount::ladderPercent(registry->ladder(), 7000, 0), 10);
    EXPECT_EQ(discount::ladderPercent(registry->ladder(), 5500, 0), 10);
    ASSERT_TRUE(registry->editStep(1, 100, 2).done);
    EXPECT_EQ(discount::ladderPercent(registry->ladder(), 7000, 0), 2);

    // Duplicates are refused, in add and edit.
    prompter.warnings.clear();
    EXPECT_EQ(registry->addStep(6000.99, 1).focus, HolderField::Threshold);
    EXPECT_FALSE(registry->editStep(1, 6000, 1).done);
    EXPECT_EQ(prompter.warnings, QStringList(2, Msg(msg::ThresholdExists)));

    prompter.answers = {true};
    const RegistryOutcome out = registry->deleteStep(1);
    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.row, 0);
    EXPECT_TRUE(prompter.questions.last().contains(Msg(msg::WithDiscount) + QStringLiteral(" 2% ")));
}

TEST_F(CardRegistryTest, AutomaticResetComparesMonthOrYearOfTheLastReset)
{
    struct Case
    {
        const char *what;
        uint8_t period;
        double lastReset;
        double now;
        bool reset;
    };
    const QList<Case> cases = {
        {"monthly, February then March", 0, serialOf(2026, 2, 27), serialOf(2026, 3, 1), true},
        {"monthly, March a year later", 0, serialOf(2025, 3, 31), serialOf(2026, 3, 2), false},
        {"yearly, same year", 1, serialOf(2026, 1, 1), serialOf(2026, 12, 31), false},
        {"yearly, next year", 1, serialOf(2025, 12, 31), serialOf(2026, 1, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        settings.CheckBox_IspDK = true;
        settings.discountKind = 1;
        settings.CheckBox_SbosAutoNarDK = true;
        settings.counterResetPeriod = c.period;
        settings.lastCounterReset = c.lastReset;
        settings.clients = {CardHolder{}};
        settings.clients[0].Summa = 900;
        settings.clients[0].Skidka = 5;
        settings.clients[0].UtogSm = 900;
        clock.set(c.now);
        EXPECT_EQ(registry->resetCountersWhenDue(), c.reset);
        EXPECT_EQ(settings.clients[0].Summa, c.reset ? 0 : 900);
        EXPECT_EQ(settings.clients[0].Skidka, c.reset ? 0 : 5);
        EXPECT_EQ(settings.clients[0].UtogSm, 900); // never reset
        EXPECT_EQ(settings.lastCounterReset, c.reset ? c.now : c.lastReset);
    }
    // Only in the growing scheme with the automatic reset on.
    settings.lastCounterReset = serialOf(2020, 1, 1);
    settings.discountKind = 0;
    EXPECT_FALSE(registry->resetCountersWhenDue());
    EXPECT_TRUE(prompter.questions.isEmpty()); // no question at start

    // The manual reset asks.
    settings.clients[0].Summa = 900;
    prompter.answers = {false, true};
    EXPECT_FALSE(registry->resetCountersAsked());
    EXPECT_EQ(settings.clients[0].Summa, 900);
    EXPECT_TRUE(registry->resetCountersAsked());
    EXPECT_EQ(settings.clients[0].Summa, 0);
    EXPECT_EQ(prompter.questions.last(), Msg(msg::ResetAllDiscounts));
}

TEST_F(CardRegistryTest, SortReordersTheRegistryBirthdaysByMonthDayYear)
{
    auto add = [this](const char *name, const char *code, int y, int m, int d, double advance) {
        HolderInput in = holder(QString::fromUtf8(name), QLatin1String(code));
        in.birthday = y ? int32_t(serialOf(y, m, d)) : 0;
        in.advance = advance;
        ASSERT_TRUE(registry->addHolder(in).done);
    };
    add("bravo", "2000", 1980, 7, 1, 10);
    add("Alpha", "1000", 2001, 3, 15, 30);
    add("charlie", "3000", 1970, 3, 15, 20);
    add("delta", "4000", 0, 0, 0, 0);
    auto names = [this] {
        QStringList out;
        for (const CardHolder &h : registry->holders())
            out.append(h.FIO);
        return out;
    };
    registry->sortBy(4, false);
    EXPECT_EQ(names(), (QStringList{"delta", "charlie", "Alpha", "bravo"}));
    registry->sortBy(2, false);
    EXPECT_EQ(names(), (QStringList{"Alpha", "bravo", "charlie", "delta"}));
    registry->sortBy(10, true);
    EXPECT_EQ(names(), (QStringList{"Alpha", "charlie", "bravo", "delta"}));
    registry->sortBy(0, false); // "№" does not sort
    EXPECT_EQ(names(), (QStringList{"Alpha", "charlie", "bravo", "delta"}));
}

TEST_F(CardRegistryTest, SearchGoesOnAfterTheFindAndStartsOverAtTheEnd)
{
    int code = 1000;
    for (const char *name : {"Aab", "Борис", "Cab", "Дмитрий"})
        ASSERT_TRUE(registry->addHolder(holder(QString::fromUtf8(name), QString::number(++code))).done);
    settings.clients[3].Email = QStringLiteral("AB@example.org");

    EXPECT_EQ(registry->searchNext(QStringLiteral(" ab ")), 0);
    EXPECT_TRUE(registry->searchInProgress());
    EXPECT_EQ(registry->searchNext(QStringLiteral("ab")), 2);
    EXPECT_TRUE(prompter.warnings.isEmpty());
    EXPECT_EQ(registry->searchNext(QStringLiteral("ab")), 3); // the e-mail, in the last row
    EXPECT_FALSE(registry->searchInProgress());
    EXPECT_EQ(prompter.warnings.last(), QStringLiteral("               ") + Msg(msg::SearchWord) +
                                            QStringLiteral(" \" ab \" ") + Msg(msg::SearchOverRestart));
    EXPECT_EQ(registry->searchNext(QStringLiteral("zzz")), -1);
    EXPECT_EQ(prompter.warnings.last(), QStringLiteral("               \" zzz \" - ") + Msg(msg::NotFound));
    EXPECT_EQ(registry->searchNext(QStringLiteral("   ")), -1); // an empty text stops
}

} // namespace
