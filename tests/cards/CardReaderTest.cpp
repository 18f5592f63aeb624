// The card code of a serial, and the card-reader library loaded from the data folder
// and polled off the UI thread with a time limit.
#include "cards/CardReader.h"

#include "cards/CardCode.h"
#include "cards/CardReaderService.h"
#include "cards/ReaderLibrary.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "support/ScriptedPrompter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

std::array<char16_t, 64> buffer(std::initializer_list<char16_t> units)
{
    std::array<char16_t, 64> b;
    b.fill(u' ');
    std::copy(units.begin(), units.end(), b.begin());
    return b;
}

TEST(CardCodeTest, SerialUnitsBecomeHexadecimalWithLettersAsDistancesFromA)
{
    struct Case
    {
        std::array<char16_t, 64> serial;
        const char *code;
    };
    const QList<Case> cases = {
        {buffer({0x04, 0xA1, 0x3F, 0x00, 0x12, 0x80, 0xFF}), "04013500128055"},
        {buffer({0x04, 0x01, 0x35, 0x00, 0x12, 0x80, 0x55}), "04013500128055"}, // digits 0..5 against A..F
        {buffer({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x99}), "00010203040510"}, // only seven units
        {buffer({0x1234, 0x01}), "1234012020202020"}, // a unit above 255 has four digits; spaces are 20
    };
    for (const Case &c : cases)
        EXPECT_EQ(cardcode::fromSerial(c.serial.data()), QLatin1String(c.code));
}

/// A data folder holding one of the test reader libraries as "function.dll".
class ReaderLibraryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;

    void install(const char *library)
    {
        ASSERT_TRUE(dir.isValid());
        QFile::remove(dir.filePath(QStringLiteral("function.dll")));
        ASSERT_TRUE(QFile::copy(QLatin1String(library), dir.filePath(QStringLiteral("function.dll"))));
    }
};

TEST_F(ReaderLibraryTest, LibraryThatFindsACardGivesItsCode)
{
    install(KIOSK_READER_CARD);
    auto library = std::make_shared<ReaderLibrary>(dir.path());
    ASSERT_EQ(library->problem(), ReaderLibrary::Problem::None);
    CardReader reader(library);
    const CardReader::Poll poll = reader.poll();
    EXPECT_EQ(poll.status, CardReader::Status::Card);
    EXPECT_EQ(poll.code, QStringLiteral("04013500128055"));

    CardReaderService service(dir.path(), prompter);
    service.configure(true, CardReaderService::Kind::Library);
    EXPECT_EQ(service.poll(), std::optional<QString>(QStringLiteral("04013500128055")));
    EXPECT_TRUE(prompter.warnings.isEmpty());
}

TEST_F(ReaderLibraryTest, LibraryWithoutACardOrWithGarbageGivesNoCode)
{
    install(KIOSK_READER_NOCARD);
    CardReaderService service(dir.path(), prompter);
    service.configure(true, CardReaderService::Kind::Library);
    ASSERT_TRUE(service.usable());
    EXPECT_EQ(service.poll(), std::nullopt);
    EXPECT_EQ(service.poll(), std::nullopt);
    EXPECT_TRUE(prompter.warnings.isEmpty());
}

TEST_F(ReaderLibraryTest, MissingLibraryOrFunctionIsReportedOnceAndNeverCalled)
{
    struct Case
    {
        const char *what;
        const char *library; // null: no file at all
        ReaderLibrary::Problem problem;
    };
    const QList<Case> cases = {
        {"no library", nullptr, ReaderLibrary::Problem::LibraryMissing},
        {"no function", KIOSK_READER_NOFUNCTION, ReaderLibrary::Problem::FunctionMissing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.filePath(QStringLiteral("function.dll")));
        if (c.library)
            install(c.library);
        EXPECT_EQ(ReaderLibrary(dir.path()).problem(), c.problem);
        ScriptedPrompter boxes;
        CardReaderService service(dir.path(), boxes);
        service.configure(true, CardReaderService::Kind::Library);
        EXPECT_FALSE(service.usable());
        EXPECT_EQ(service.poll(), std::nullopt);
        service.configure(false, CardReaderService::Kind::Library);
        service.configure(true, CardReaderService::Kind::Library); // opened again after new settings
        EXPECT_EQ(service.poll(), std::nullopt);
        ASSERT_EQ(boxes.warnings.size(), 1);
        EXPECT_TRUE(boxes.warnings.first().startsWith(Msg(msg::CardReaderMissing)));
        EXPECT_TRUE(boxes.warnings.first().contains(QStringLiteral("function.dll")));
    }
    // Cards or the RFID option off: nothing is loaded or reported.
    ScriptedPrompter boxes;
    CardReaderService off(dir.path(), boxes);
    off.configure(false, CardReaderService::Kind::Library);
    EXPECT_TRUE(boxes.warnings.isEmpty());
}

TEST_F(ReaderLibraryTest, BlockingLibraryIsCutOffByTheTimeLimitAndNotCalledAgainMeanwhile)
{
    install(KIOSK_READER_BLOCKING);
    auto library = std::make_shared<ReaderLibrary>(dir.path());
    ASSERT_EQ(library->problem(), ReaderLibrary::Problem::None);
    // The library's own counter, through the handle the reader holds (same file, same instance).
    void *handle = dlopen(QFile::encodeName(library->path()).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto calls = reinterpret_cast<int (*)()>(dlsym(handle, "reader_calls"));
    ASSERT_NE(calls, nullptr);

    CardReader reader(library, 200);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(reader.poll().status, CardReader::Status::TimedOut);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(reader.poll().status, CardReader::Status::TimedOut);
    EXPECT_EQ(calls(), 1); // the running call is waited for, not doubled
    QThread::msleep(2200);
    // The late call has finished: the next poll calls again (and times out again).
    EXPECT_EQ(reader.poll().status, CardReader::Status::TimedOut);
    EXPECT_EQ(calls(), 2);
    dlclose(handle);
}

} // namespace
