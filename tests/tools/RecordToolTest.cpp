#include "cashdesk/HistoryFile.h"
#include "games/CatalogueFile.h"
#include "storage/SettingsFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
};

ToolRun recordtool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KIOSK_BINARY_DIR "/tools/recordtool"), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput()};
}

class RecordToolTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

TEST_F(RecordToolTest, DumpsEachRecordFileWithItsFieldNames)
{
    SettingsData settings;
    settings.Edit_Name_Zavd = QStringLiteral("Клуб Вега");
    settings.administrators.append(Administrator{0, QStringLiteral("Иванов"), QStringLiteral("123"), false});
    ASSERT_EQ(saveSettingsFile(path("Posl.v17"), settings), recordfile::WriteStatus::Ok);

    CatalogueImage catalogue;
    for (const char *name : {"Гонки", "Space Race"}) {
        Game g;
        g.Name = QString::fromUtf8(name);
        g.CenaIgri = 150;
        g.GorKlv = 3;
        catalogue.games.append(g);
    }
    ASSERT_EQ(writeCatalogueFile(path("Igri.v17"), catalogue), recordfile::WriteStatus::Ok);

    History history;
    history.invoiceCounter = 42;
    Order order;
    order.NChet = 42;
    order.FIO = QStringLiteral("Петров");
    order.PLKIgri.append(OrderLine{45000.5, QStringLiteral("Гонки"), 754, 1, 150});
    history.orders.append(order);
    ASSERT_EQ(writeHistoryFile(path("Istr.v17"), history), recordfile::WriteStatus::Ok);

    const ToolRun posl = recordtool({QStringLiteral("dump"), path("Posl.v17")});
    ASSERT_EQ(posl.exitCode, 0);
    const QJsonObject s = QJsonDocument::fromJson(posl.out).object();
    EXPECT_EQ(s.value(QStringLiteral("Edit_Name_Zavd")).toString(), QStringLiteral("Клуб Вега"));
    EXPECT_EQ(s.value(QStringLiteral("Edit_IPServer")).toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.value(QStringLiteral("administrators"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("Naim"))
                  .toString(),
              QStringLiteral("Иванов"));
    // Passwords are shown only when asked for.
    const QString adminPassword = QStringLiteral("administrators");
    EXPECT_EQ(s.value(adminPassword).toArray().at(0).toObject().value(QStringLiteral("Parol")).toString(),
              QStringLiteral("********"));
    EXPECT_FALSE(posl.out.contains("\"123\""));
    const ToolRun secrets =
        recordtool({QStringLiteral("dump"), QStringLiteral("--show-secrets"), path("Posl.v17")});
    ASSERT_EQ(secrets.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(secrets.out)
                  .object()
                  .value(adminPassword)
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("Parol"))
                  .toString(),
              QStringLiteral("123"));

    const ToolRun igri = recordtool({QStringLiteral("dump"), path("Igri.v17")});
    ASSERT_EQ(igri.exitCode, 0);
    const QJsonDocument games = QJsonDocument::fromJson(igri.out);
    EXPECT_NE(igri.out.indexOf("\"GorKlv\": 3"), -1);
    EXPECT_NE(igri.out.indexOf("Space Race"), -1);
    EXPECT_FALSE(games.isNull());

    const ToolRun istr = recordtool({QStringLiteral("dump"), path("Istr.v17")});
    ASSERT_EQ(istr.exitCode, 0);
    EXPECT_NE(istr.out.indexOf("\"VremIgr\": 754"), -1);
    EXPECT_NE(istr.out.indexOf("\"NChet\": 42"), -1);
    EXPECT_NE(istr.out.indexOf("PLKIgri"), -1);
}

TEST_F(RecordToolTest, ExitCodesTellWhatWentWrong)
{
    QFile small(path("small.bin"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(QByteArray(31, 'a'));
    small.close();
    QFile text(path("text.bin"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    const QByteArray plain = QByteArray("X") + QByteArray(4000, 'A') + QByteArray("tail of the plain data");
    text.write(plain);
    text.close();

    struct Case
    {
        QStringList args;
        int exitCode;
    };
    const Case cases[] = {
        {{QStringLiteral("compress"), QStringLiteral("4"), path("small.bin"), path("small.lz")}, 1},
        {{QStringLiteral("compress"), QStringLiteral("4"), path("text.bin"), path("text.lz")}, 0},
        {{QStringLiteral("decompress"), path("text.lz"), path("text.out")}, 0},
        {{QStringLiteral("decompress"), path("text.bin"), path("bad.out")}, 2},
        {{QStringLiteral("dump"), path("text.bin")}, 3},
        {{QStringLiteral("frobnicate")}, 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recordtool(c.args).exitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();

    QFile out(path("text.out"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), plain);
    EXPECT_EQ(out.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{})
        << "owner only";

    // A truncated stream is damaged, not a crash.
    QFile lz(path("text.lz"));
    ASSERT_TRUE(lz.open(QIODevice::ReadOnly));
    const QByteArray stream = lz.readAll();
    QFile cut(path("cut.lz"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(stream.left(stream.size() / 2));
    cut.close();
    EXPECT_EQ(recordtool({QStringLiteral("decompress"), path("cut.lz"), path("cut.out")}).exitCode, 2);
}

} // namespace
