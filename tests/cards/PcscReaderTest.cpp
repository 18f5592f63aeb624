// The built-in PC/SC reader against pcscd with the vpcd virtual reader and the virtual
// card of scripts/services/pcscd.sh (fails when the service is not running).
#include "cards/PcscReader.h"

#include "cards/CardReader.h"
#include "cards/CardReaderService.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class PcscReaderTest : public ::testing::Test
{
protected:
    QString cardFile;

    void SetUp() override
    {
        cardFile = qEnvironmentVariable("KIOSK_PCSC_CARD");
        ASSERT_FALSE(cardFile.isEmpty()) << "start scripts/services/pcscd.sh and source its environment";
    }
    void TearDown() override
    {
        if (!cardFile.isEmpty())
            layCard({});
    }

    void layCard(const QByteArray &uidHex)
    {
        QFile f(cardFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(uidHex);
    }
};

TEST_F(PcscReaderTest, UidOfTheCardOnTheReaderBecomesItsCode)
{
    auto pcsc = std::make_shared<PcscReader>();
    ASSERT_TRUE(pcsc->serviceAvailable());
    CardReader reader(pcsc, 3000);
    struct Case
    {
        QByteArray uid;
        CardReader::Status status;
        const char *code;
    };
    const QList<Case> cases = {
        {"04A13F00128055", CardReader::Status::Card, "04013500128055"},
        {"DEADBEEF", CardReader::Status::Card, "34031445202020"}, // a 4-byte UID, then three spaces
        {"", CardReader::Status::NoCard, ""},
    };
    for (const Case &c : cases) {
        layCard(c.uid);
        const CardReader::Poll poll = reader.poll();
        EXPECT_EQ(poll.status, c.status) << c.uid.constData();
        EXPECT_EQ(poll.code, QLatin1String(c.code));
    }
}

TEST_F(PcscReaderTest, ChosenInTheServiceItIsPolledLikeTheLibrary)
{
    ScriptedPrompter prompter;
    CardReaderService service(QStringLiteral("/nonexistent"), prompter, 3000);
    service.configure(true, CardReaderService::Kind::Pcsc);
    ASSERT_TRUE(service.usable());
    EXPECT_EQ(service.poll(), std::nullopt);
    layCard("04A13F00128055");
    EXPECT_EQ(service.poll(), std::optional<QString>(QStringLiteral("04013500128055")));
    // Another reader name than the virtual ones: never a card.
    service.configure(true, CardReaderService::Kind::Pcsc, QStringLiteral("No Such Reader 00 00"));
    EXPECT_EQ(service.poll(), std::nullopt);
    EXPECT_TRUE(prompter.warnings.isEmpty());
}

} // namespace
