#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <platform/KeyStore.h>

using platform::KeyOpening;
using platform::KeyStore;

namespace {

const QString kProductKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vimbo 2.17");
const QString kParentKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct KeyStoreTest : ::testing::Test
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("kiosk/keys.ini"));
    KeyStore store{path};
};

} // namespace

TEST_F(KeyStoreTest, OpeningCreatesOnlyWhenAsked)
{
    EXPECT_FALSE(store.openKey(kProductKey, KeyOpening::ExistingOnly));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(store.openKey(kProductKey, KeyOpening::CreateIfMissing));
    EXPECT_TRUE(store.keyExists(kProductKey));
    EXPECT_TRUE(store.openKey(kParentKey, KeyOpening::ExistingOnly)); // parents come with it
    EXPECT_FALSE(store.keyExists(kParentKey + QStringLiteral("\\Other")));
    EXPECT_TRUE(fileText(path).contains(QLatin1Char('[') + kProductKey + QLatin1String("]\n")));
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(KeyStoreTest, ValuesKeepTheirTypeAndIgnoreCase)
{
    ASSERT_TRUE(store.writeString(kProductKey, QStringLiteral("Nazva_Papki"), QStringLiteral("Vimbo 2.17")));
    ASSERT_TRUE(store.writeInteger(kProductKey, QStringLiteral("EstimatedSize"), 0xfffffffe));
    EXPECT_EQ(store.readString(kProductKey.toUpper(), QStringLiteral("nazva_papki")),
              QStringLiteral("Vimbo 2.17"));
    EXPECT_EQ(store.readInteger(kProductKey, QStringLiteral("EstimatedSize")), 0xfffffffe);
    EXPECT_EQ(store.readString(kProductKey, QStringLiteral("EstimatedSize")), QString());
    EXPECT_EQ(store.readInteger(kProductKey, QStringLiteral("Nazva_Papki")), std::nullopt);
    EXPECT_EQ(store.readString(kProductKey, QStringLiteral("Missing")), QString());

    ASSERT_TRUE(store.writeString(kProductKey, QStringLiteral("NAZVA_PAPKI"), QStringLiteral("Зал")));
    EXPECT_EQ(store.readString(kProductKey, QStringLiteral("Nazva_Papki")), QStringLiteral("Зал"));
    EXPECT_EQ(fileText(path).count(QStringLiteral("Nazva_Papki"), Qt::CaseInsensitive), 1);
    EXPECT_TRUE(store.deleteValue(kProductKey, QStringLiteral("nazva_papki")));
    EXPECT_FALSE(store.deleteValue(kProductKey, QStringLiteral("nazva_papki")));
    EXPECT_TRUE(store.keyExists(kProductKey));
}

TEST_F(KeyStoreTest, TextsSurviveTheFile)
{
    const QString texts[] = {QStringLiteral("C:\\Program Files\\Vimbo"),
                             QStringLiteral("say \"hi\"\nnext line"), QStringLiteral(" padded "),
                             QStringLiteral("a=b;c#d[e]"), QString()};
    for (const QString &text : texts) {
        ASSERT_TRUE(store.writeString(kProductKey, QStringLiteral("odd \"name\" = x"), text));
        EXPECT_EQ(KeyStore(path).readString(kProductKey, QStringLiteral("odd \"name\" = x")), text);
    }
}

TEST_F(KeyStoreTest, ReadsAHandWrittenFile)
{
    QFile file(path);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("; written by hand\n"
               "[Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System]\n"
               "\"DisableTaskMgr\"=dword:00000001\n"
               "\n"
               "[\\Software\\Vimbo\\]\n"
               "@=\"default\"\n"
               "garbage line\n"
               "\"Name\"=\"Value\"\n");
    file.close();
    EXPECT_EQ(
        store.readInteger(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"),
                          QStringLiteral("DisableTaskMgr")),
        1u);
    EXPECT_EQ(store.readString(QStringLiteral("Software\\Vimbo"), QString()), QStringLiteral("default"));
    EXPECT_EQ(store.readString(QStringLiteral("Software\\Vimbo"), QStringLiteral("Name")),
              QStringLiteral("Value"));
}

TEST_F(KeyStoreTest, DeletingAKeyTakesItsSubkeysOnly)
{
    ASSERT_TRUE(store.writeString(kProductKey, QStringLiteral("Nazva_Papki"), QStringLiteral("Vimbo 2.17")));
    ASSERT_TRUE(store.writeString(kProductKey + QStringLiteral("\\Details"), QStringLiteral("A"),
                                  QStringLiteral("1")));
    ASSERT_TRUE(
        store.writeString(kProductKey + QStringLiteral(" Demo"), QStringLiteral("B"), QStringLiteral("2")));
    EXPECT_TRUE(store.deleteKey(kProductKey.toLower()));
    EXPECT_FALSE(store.keyExists(kProductKey));
    EXPECT_FALSE(store.keyExists(kProductKey + QStringLiteral("\\Details")));
    EXPECT_EQ(store.readString(kProductKey + QStringLiteral(" Demo"), QStringLiteral("B")),
              QStringLiteral("2"));
    EXPECT_FALSE(store.deleteKey(kProductKey));
    EXPECT_FALSE(store.deleteKey(QString()));
}
