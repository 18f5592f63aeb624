#include "storage/SettingsFile.h"

#include "storage/Lzss.h"
#include "storage/PlainImage.h"
#include "storage/SettingsJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QSize kScreen(1920, 1080);

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// What a first start's defaults become after one save and load: the read-time rules
// raise the font sizes, switch the cursor on without a touch screen, bound the
// keyboard window, and switch card data on receipts off while cards are off.
SettingsData defaultsAfterLoad()
{
    SettingsData s;
    s.font1.Si = 10;
    s.font2.Si = 10;
    s.CheckBox_Kursor = true;
    s.keyboardHeight = 350;
    s.keyboardWidth = 700;
    s.CheckBox_PetDanDK = false;
    return s;
}

/// A data folder with a receipt template, a close-of-cash template, a music folder
/// and two client photos.
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_context.dataFolder = m_dir.path();
        m_context.screen = kScreen;
        QDir data(m_dir.path());
        ASSERT_TRUE(data.mkpath(QStringLiteral("foto")));
        ASSERT_TRUE(data.mkpath(QStringLiteral("музыка")));
        writeFile(path(QStringLiteral("chek.fr3")), "<report/>");
        writeFile(path(QStringLiteral("zk.fr3")), "<report/>");
        writeFile(path(QStringLiteral("foto/иванов.jpg")), "jpeg");
        writeFile(path(QStringLiteral("foto/petrov.jpg")), "jpeg");
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString settingsPath() const { return path(QString::fromLatin1(settingsfile::kFileName)); }

    // Every field differs from its default and is consistent with the load rules, so
    // it must come back unchanged.
    SettingsData everyFieldChanged() const
    {
        SettingsData s;
        s.databaseMode = 2;
        s.Edit_IPServer = QStringLiteral("10.0.0.25");
        s.SpinEdit_Portt = 3051;
        s.Edit_FileBD = QStringLiteral("/var/lib/firebird/зал.fdb");
        s.establishmentId = 7;
        s.CheckBox_DiapVrem = false;
        s.SpinEdit_NachRab = 9;
        s.SpinEdit_KonRab = 22;
        s.databaseMessages = 2;
        s.Edit_Name_Firm = QStringLiteral("ООО «Игровой мир»");
        s.Edit_Name_Zavd = QStringLiteral("Зал на Садовой");
        s.Edit_INN_Zavd = QStringLiteral("7701234567");
        s.Edit_Adr_Zavd = QStringLiteral("г. Москва, ул. Садовая, д. 5");
        s.Edit31 = QStringLiteral("Управляющий");
        s.Edit32 = QStringLiteral("Петров П.П.");
        s.Edit33 = QStringLiteral("Старший смены");
        s.Edit34 = QStringLiteral("Сидоров С.С.");
        s.Edit35 = QStringLiteral("Кассир");
        s.Edit36 = QStringLiteral("Кузнецова К.К.");
        s.IspolZvuk = false;
        s.PokazHint = false;
        s.CheckBox_PokPedpr = false;
        s.priceRounding = 4;
        s.CheckBox_ParolZapIgr = true;
        s.CheckBox_IstorZakz = false;
        s.SpinEdit_IstorZakz = 90;
        s.EditF_Chek = path(QStringLiteral("chek.fr3"));
        s.reserved29 = 2.5;
        s.CheckBox_IspDK = true;
        s.CheckBox_AutEntrDK = false;
        s.CheckBox_PokDanDK = false;
        s.CheckBox_ZakrDanDK = false;
        s.SpinEdit_ZakrDanSekDK = 9;
        s.discountKind = 1;
        s.CheckBox_SbosAutoNarDK = true;
        s.counterResetPeriod = 1;
        s.lastCounterReset = 45292.75;
        s.CheckBox_IspPaswPK = true;
        s.CheckBox_FotoBD = true;
        s.CheckBox_EdinBDDK = true;
        s.CheckBox_PetDanDK = false;
        s.CheckBox_ZaprVdDK = true;
        s.CheckBox_ParolZakProg = true;
        s.CheckBox_ParolZakDen = true;
        s.Password_ParolZapIgr = QStringLiteral("1111");
        s.Password_ParolZakProg = QStringLiteral("2222");
        s.Password_ParolZakDen = QStringLiteral("3333");
        s.CheckBox_IsPanelUprvl = false;
        s.panelRolledUp = false; // forced off without the roll-up panel; changed in the next block
        s.font1 = FontRecord{204, 255, 18, QStringLiteral("Liberation Sans"), 2, 12, 1 | 4};
        s.font2 = FontRecord{1, 65280, 20, QStringLiteral("ДежаВю Моно"), 4, 14, 2 | 8};
        s.CheckBox_IspSensor = true;
        s.CheckBox_Kursor = true;
        s.SpinEdit_ProzKl = 80;
        s.languageIndex = 6;
        s.Edit_lang = QStringLiteral("/opt/kiosk/lang/укр.lng");
        s.CheckBox_PokPriv = false;
        s.operatingMode = 3;
        for (int i = 0; i < 14; ++i)
            s.clientListColumnWidths[i] = 31 + i;
        s.windowLeft = 1200;
        s.windowTop = 800;
        s.windowHeight = 900;
        s.windowWidth = 1400;
        s.reserved65 = 65;
        s.reportToScreen = false;
        s.CheckBox_Dob_DE = true;
        s.Edit_Dob_DES = QStringLiteral("руб");
        s.SpinEdit_KolCopChek = 2;
        s.SpinEdit_NomCheta = 999999;
        s.CheckBox_NNomChetaB = true;
        s.SpinEdit_NNomCheta = 999999; // the start number wins when field 71 is set
        s.skinIndex = 12;
        s.CheckBox_ParolN = true;
        s.CheckBox_ParolZ = true;
        s.FontComboBox_ShriftOtch = 3;
        s.PasEdit_ParolN = QStringLiteral("4444");
        s.PasEdit_ParolZ = QStringLiteral("5555");
        s.Edit_FotoPriv = QStringLiteral("/opt/kiosk/логотип.png");
        s.CheckBox_VestiLog = false;
        s.CheckBox_LogSvoi = false;
        s.reportPrinter = QStringLiteral("Отчётный принтер");
        s.CheckBox_OtprOtchMail = true;
        s.SpinEdit_VestiLogD = 45;
        s.CheckRadio_DatPoslProfIsp = false;
        s.CheckBox_ZaprZakPustKas = false;
        s.CheckBox_ZaprRabProg = true;
        s.CheckBox_IspSposOpl = false;
        s.receiptPrinter = QStringLiteral("Чековый принтер");
        s.CheckBox_IspAutoVvodDK = true;
        s.CheckBox_EkranKL = true;
        s.keyboardTop = 980;   // screen height - 100
        s.keyboardLeft = 1820; // screen width - 100
        s.keyboardHeight = 1080;
        s.keyboardWidth = 1920;
        s.reserved96 = 96;
        s.reserved97 = 97;
        s.CheckBox_VestiFotoLog = true;
        s.photoTrigger = 1;
        s.SpinEdit_FotoLogTimer = 7;
        s.closeCashExport = 0;
        s.TrackEdit_FotoLogChustv = 100;
        s.photoLogCamera = QStringLiteral("Веб-камера USB");
        s.Edit_FotoLogMesto = QStringLiteral("/srv/фотолог");
        s.EditF_ZK = path(QStringLiteral("zk.fr3"));
        s.reserved106 = 106;
        for (int i = 0; i < 15; ++i)
            s.gameListColumnWidths[i] = 51 + i;
        s.Check_UvelSkidDRB = false;
        s.SpinEdit_UvelSkidDRI = 15;
        s.Check_IspFisReg = true;
        s.CheckBox_PoslNadpB = false;
        s.Edit_PoslNadp = QStringLiteral("Спасибо за игру!");
        s.Check_IspRFID = true;
        s.Check_OtprEmailVV = true;
        s.Check_IspPayCARD = true;
        s.SpinEdit_PNPort = 587;
        s.Edit_PNLogin = QStringLiteral("zal");
        s.PasswordEdit_PNParol = QStringLiteral("пароль-почты");
        s.Edit_PNEmail = QStringLiteral("zal@example.org");
        s.Edit_PNHost = QStringLiteral("smtp.example.org");
        s.Edit_KodVal = QStringLiteral("933");
        s.Check_PokSrokuUprav = false;
        s.controlLineHeight = 60;
        s.fiscalRegistrarType = 1;
        s.Check_NNomChetaZK = true;
        s.CheckBox_RazrIzyt_Deneg = false;
        s.Check_Kol_SchetB = true;
        s.SpinEdit_Kol_Schet = 8;
        s.Panel_IspDanAdm = true;
        s.Check_AutVihRP = false;
        s.SpinEdit_AutVihRPI = 120;
        s.Spin_HeVDvt = 40;
        s.Spin_HeVDnt = 45;
        s.Spin_KolVDpoGor = 3;
        s.Spin_KolVDpoVert = 4;
        s.previewPlayer = 1;
        s.paymentMoment = 1;
        s.Color_FonVDv = 255;
        s.Color_FonVDn = 16711680;
        s.Check_AutoLisIgr = true;
        s.Spin_AutoLisIgrI = 15;
        s.Spin_RasOknVD = 10;
        s.Check_OtklFunKlWin = true;
        s.Check_NeOtbrPanPusk = true;
        s.Check_IspFonMuzk = true;
        s.Edit_PapFonMuzk = path(QStringLiteral("музыка"));
        s.Check_IgrpoDK = true;
        s.Check_ZapIgrMenAvans = true;
        s.Check_AutRasVesEkran = true;
        s.Check_AutoZagr = true;
        s.Check_KolDnNew = false;
        s.Spin_KolDnNewI = 14;
        s.Check_KolHit = false;
        s.Spin_KolHitI = 5;
        s.pagingOrder = 1;
        s.Edit_OtprMail = QStringLiteral("owner@example.org");
        s.Check_OtprMailZP = true;
        s.Check_OtprMailZI = true;
        s.Check_ProizZV = true;
        s.Edit_ProizZVs = QStringLiteral("/srv/записи");
        s.recorderThreadPriority = 2;
        s.recorderFilterCopy = 1;
        s.recorderRecompress = true;
        s.recorderCursor = true;
        s.recorderCompressor = 4;
        s.recorderQuality = 7500;
        s.recorderKeyFrameEvery = 12;
        s.recorderAudio = true;
        s.recorderAudioFormat = 5;
        s.recorderAudioInput = 1;
        s.recorderAudioVolume = 80;
        s.recorderFrameMs = 40;
        s.recorderPlaybackFps = 25;
        s.Check_IspFonIzobr = false;
        s.Edit_IspFonIzobrS = QStringLiteral("фон.png");
        s.Check_IspFonIzobrR = false;
        s.Check_IspFonIzobrM = true;
        s.Check_ZapReklVideo = true;
        s.Spin_ZapReklVideoI = 300;
        s.Edit_ZapReklVideoS = QStringLiteral("/srv/реклама.avi");
        s.Check_OkontPV = false;
        s.Check_DelatZKpriViklPC = true;
        s.Check_RabAntiKafe = true;

        s.ladder = {DiscountStep{0, 1000, 5, 0}, DiscountStep{0, 5000, 10, 0}};
        s.clients = {
            CardHolder{0, 45000.5, QStringLiteral("Иванов Иван"), QStringLiteral("ул. Ленина, 1"),
                       QStringLiteral("иванов.jpg"), QStringLiteral("+7 900 000-00-01"),
                       QStringLiteral("ivanov@example.org"), QStringLiteral("1001"), 150.25, 5, 12.5, 33000,
                       800, 2400, false},
            CardHolder{0, 45001, QStringLiteral("Петров Пётр"), QString(), QStringLiteral("petrov.jpg"),
                       QString(), QString(), QStringLiteral("1002"), 0, 10, 0, 0, 0, 0, false},
            CardHolder{0, 45002.25, QStringLiteral("Ёлкина Ольга"), QStringLiteral("пр. Мира, 7"), QString(),
                       QStringLiteral("8 800"), QString(), QStringLiteral("20030004"), 1e6, 0, 3.75, 40000,
                       1e5, 2e5, false},
        };
        s.administrators = {Administrator{3, QStringLiteral("Смирнова Анна"), QStringLiteral("7788"), false},
                            Administrator{0, QStringLiteral("Орлов Олег"), QStringLiteral("990011"), false}};
        return s;
    }

    QTemporaryDir m_dir;
    SettingsLoadContext m_context;
};

TEST_F(SettingsFileTest, FirstStartKeepsTheDefaults)
{
    SettingsData s;
    EXPECT_EQ(loadSettingsFile(settingsPath(), m_context, s), recordfile::ReadStatus::Missing);
    EXPECT_EQ(s, SettingsData());
}

TEST_F(SettingsFileTest, SavedDefaultsReadBack)
{
    SettingsData defaults;
    ASSERT_EQ(saveSettingsFile(settingsPath(), defaults), recordfile::WriteStatus::Ok);
    EXPECT_EQ(defaults, SettingsData()); // nothing to cut or raise

    SettingsData loaded;
    loaded.skinIndex = 5; // must be overwritten
    ASSERT_EQ(loadSettingsFile(settingsPath(), m_context, loaded), recordfile::ReadStatus::Ok);
    EXPECT_EQ(loaded, defaultsAfterLoad());

    // From then on a save and a load change nothing.
    SettingsData again = loaded;
    ASSERT_EQ(saveSettingsFile(settingsPath(), again), recordfile::WriteStatus::Ok);
    SettingsData reloaded;
    ASSERT_EQ(loadSettingsFile(settingsPath(), m_context, reloaded), recordfile::ReadStatus::Ok);
    EXPECT_EQ(reloaded, loaded);
}

TEST_F(SettingsFileTest, EveryFieldRoundTrips)
{
    const SettingsData changed = everyFieldChanged();

    // The fixture really changes every stored field.
    const QJsonObject defaultsJson = settingsToJson(SettingsData());
    const QJsonObject changedJson = settingsToJson(changed);
    ASSERT_EQ(defaultsJson.keys(), changedJson.keys());
    for (const QString &key : defaultsJson.keys()) {
        if (key == QLatin1String("panelRolledUp"))
            continue; // forced off while field 49 is off; covered by the substitution table
        EXPECT_NE(defaultsJson.value(key), changedJson.value(key)) << key.toStdString();
    }

    SettingsData toSave = changed;
    ASSERT_EQ(saveSettingsFile(settingsPath(), toSave), recordfile::WriteStatus::Ok);
    EXPECT_EQ(toSave, changed);
    SettingsData loaded;
    ASSERT_EQ(loadSettingsFile(settingsPath(), m_context, loaded), recordfile::ReadStatus::Ok);
    EXPECT_EQ(loaded, changed);

    SettingsData rolledUp = changed;
    rolledUp.CheckBox_IsPanelUprvl = true;
    rolledUp.panelRolledUp = true;
    SettingsData parsed;
    ASSERT_TRUE(parseSettingsImage(buildSettingsImage(rolledUp), parsed, kScreen));
    EXPECT_TRUE(parsed.panelRolledUp);
}

TEST_F(SettingsFileTest, ListRecordsAreResetOnLoad)
{
    SettingsData s = everyFieldChanged();
    s.ladder[0].ID = 9;
    s.ladder[0].Izm = 1;
    s.clients[0].ID = 77;
    s.clients[0].Izm = true;
    s.administrators[1].Izm = true;
    s.clients[1].Foto = QStringLiteral("нет-такого.jpg"); // missing from the photo folder
    s.clients[2].Foto = QStringLiteral("a.jp");           // too short to count as a photo
    ASSERT_EQ(saveSettingsFile(settingsPath(), s), recordfile::WriteStatus::Ok);

    SettingsData loaded;
    ASSERT_EQ(loadSettingsFile(settingsPath(), m_context, loaded), recordfile::ReadStatus::Ok);
    EXPECT_EQ(loaded.ladder[0], (DiscountStep{0, 1000, 5, 0}));
    EXPECT_EQ(loaded.clients[0].ID, 0);
    EXPECT_FALSE(loaded.clients[0].Izm);
    EXPECT_EQ(loaded.clients[0].Foto, QStringLiteral("иванов.jpg"));
    EXPECT_EQ(loaded.clients[1].Foto, QString());
    EXPECT_EQ(loaded.clients[2].Foto, QStringLiteral("a.jp"));
    EXPECT_FALSE(loaded.administrators[1].Izm);
    EXPECT_EQ(loaded.administrators[0].ID, 3); // stored, unlike the other IDs
}

struct ReadCase
{
    const char *what;
    std::function<void(SettingsData &)> stored;
    std::function<bool(const SettingsData &)> expected;
};

TEST_F(SettingsFileTest, ReadTimeBoundsAndLoadRules)
{
    const ReadCase cases[] = {
        {"window left 1500 read as 0", [](auto &s) { s.windowLeft = 1500; },
         [](auto &s) { return s.windowLeft == 0; }},
        {"window left 1200 kept", [](auto &s) { s.windowLeft = 1200; },
         [](auto &s) { return s.windowLeft == 1200; }},
        {"window top 900 read as 0", [](auto &s) { s.windowTop = 900; },
         [](auto &s) { return s.windowTop == 0; }},
        {"window top 800 kept", [](auto &s) { s.windowTop = 800; },
         [](auto &s) { return s.windowTop == 800; }},
        {"sensitivity 50 read as 1500", [](auto &s) { s.TrackEdit_FotoLogChustv = 50; },
         [](auto &s) { return s.TrackEdit_FotoLogChustv == 1500; }},
        {"sensitivity 100 kept", [](auto &s) { s.TrackEdit_FotoLogChustv = 100; },
         [](auto &s) { return s.TrackEdit_FotoLogChustv == 100; }},
        {"growing discount without ladder falls back to fixed", [](auto &s) { s.discountKind = 1; },
         [](auto &s) { return s.discountKind == 0; }},
        {"growing discount with a ladder kept",
         [](auto &s) {
             s.discountKind = 1;
             s.ladder = {DiscountStep{0, 100, 3, 0}};
         },
         [](auto &s) { return s.discountKind == 1; }},
        {"receipt number 0 read as 1", [](auto &s) { s.SpinEdit_NomCheta = 0; },
         [](auto &s) { return s.SpinEdit_NomCheta == 1; }},
        {"receipt number 1000000 read as 1", [](auto &s) { s.SpinEdit_NomCheta = 1000000; },
         [](auto &s) { return s.SpinEdit_NomCheta == 1; }},
        {"receipt number 999999 kept", [](auto &s) { s.SpinEdit_NomCheta = 999999; },
         [](auto &s) { return s.SpinEdit_NomCheta == 999999; }},
        {"start number taken when field 71 is set",
         [](auto &s) {
             s.SpinEdit_NomCheta = 500;
             s.CheckBox_NNomChetaB = true;
             s.SpinEdit_NNomCheta = 4321;
         },
         [](auto &s) { return s.SpinEdit_NomCheta == 4321; }},
        {"start number out of range gives 1",
         [](auto &s) {
             s.SpinEdit_NomCheta = 500;
             s.CheckBox_NNomChetaB = true;
             s.SpinEdit_NNomCheta = 0;
         },
         [](auto &s) { return s.SpinEdit_NomCheta == 1; }},
        {"start number ignored when field 71 is off",
         [](auto &s) {
             s.SpinEdit_NomCheta = 500;
             s.SpinEdit_NNomCheta = 4321;
         },
         [](auto &s) { return s.SpinEdit_NomCheta == 500; }},
        {"font size 5 read as 10",
         [](auto &s) {
             s.font1.Si = 5;
             s.font2.Si = 9;
         },
         [](auto &s) { return s.font1.Si == 10 && s.font2.Si == 10; }},
        {"font size 11 kept", [](auto &s) { s.font2.Si = 11; }, [](auto &s) { return s.font2.Si == 11; }},
        {"unknown font pitch read as default",
         [](auto &s) {
             s.font1.Pi = 3;
             s.font2.Pi = 4;
         },
         [](auto &s) { return s.font1.Pi == 1 && s.font2.Pi == 4; }},
        {"rolled-up state cleared without the roll-up panel",
         [](auto &s) {
             s.CheckBox_IsPanelUprvl = false;
             s.panelRolledUp = true;
         },
         [](auto &s) { return !s.panelRolledUp; }},
        {"rolled-up state kept with the roll-up panel",
         [](auto &s) {
             s.CheckBox_IsPanelUprvl = true;
             s.panelRolledUp = true;
         },
         [](auto &s) { return s.panelRolledUp; }},
        {"cursor on without a touch screen",
         [](auto &s) {
             s.CheckBox_IspSensor = false;
             s.CheckBox_Kursor = false;
         },
         [](auto &s) { return s.CheckBox_Kursor; }},
        {"cursor off kept with a touch screen",
         [](auto &s) {
             s.CheckBox_IspSensor = true;
             s.CheckBox_Kursor = false;
         },
         [](auto &s) { return !s.CheckBox_Kursor; }},
        // keyboard window against a 1024 x 768 screen (see below)
        {"keyboard top below the screen", [](auto &s) { s.keyboardTop = 669; },
         [](auto &s) { return s.keyboardTop == 0; }},
        {"keyboard top on the screen", [](auto &s) { s.keyboardTop = 668; },
         [](auto &s) { return s.keyboardTop == 668; }},
        {"keyboard top negative", [](auto &s) { s.keyboardTop = -5; },
         [](auto &s) { return s.keyboardTop == 0; }},
        {"keyboard left beyond the screen", [](auto &s) { s.keyboardLeft = 925; },
         [](auto &s) { return s.keyboardLeft == 0; }},
        {"keyboard left on the screen", [](auto &s) { s.keyboardLeft = 924; },
         [](auto &s) { return s.keyboardLeft == 924; }},
        {"keyboard taller than the screen", [](auto &s) { s.keyboardHeight = 769; },
         [](auto &s) { return s.keyboardHeight == 350; }},
        {"keyboard as tall as the screen", [](auto &s) { s.keyboardHeight = 768; },
         [](auto &s) { return s.keyboardHeight == 768; }},
        {"keyboard wider than the screen", [](auto &s) { s.keyboardWidth = 1025; },
         [](auto &s) { return s.keyboardWidth == 700; }},
        {"keyboard narrower than 700", [](auto &s) { s.keyboardWidth = 699; },
         [](auto &s) { return s.keyboardWidth == 700; }},
        {"photos from the database cleared in local mode",
         [](auto &s) {
             s.databaseMode = 0;
             s.CheckBox_FotoBD = true;
         },
         [](auto &s) { return !s.CheckBox_FotoBD; }},
        {"photos from the database kept in server mode",
         [](auto &s) {
             s.databaseMode = 2;
             s.CheckBox_FotoBD = true;
         },
         [](auto &s) { return s.CheckBox_FotoBD; }},
        {"card data on receipts cleared without cards",
         [](auto &s) {
             s.CheckBox_IspDK = false;
             s.CheckBox_PetDanDK = true;
         },
         [](auto &s) { return !s.CheckBox_PetDanDK; }},
        {"card data on receipts kept with cards",
         [](auto &s) {
             s.CheckBox_IspDK = true;
             s.CheckBox_PetDanDK = true;
         },
         [](auto &s) { return s.CheckBox_PetDanDK; }},
        {"music off when its folder is missing",
         [](auto &s) {
             s.Check_IspFonMuzk = true;
             s.Edit_PapFonMuzk = QStringLiteral("/нет/такой/папки");
         },
         [](auto &s) { return !s.Check_IspFonMuzk && !s.Edit_PapFonMuzk.isEmpty(); }},
    };
    SettingsLoadContext context = m_context;
    context.screen = QSize(1024, 768);
    for (const ReadCase &c : cases) {
        SettingsData stored;
        c.stored(stored);
        ASSERT_EQ(saveSettingsFile(settingsPath(), stored), recordfile::WriteStatus::Ok);
        SettingsData loaded;
        ASSERT_EQ(loadSettingsFile(settingsPath(), context, loaded), recordfile::ReadStatus::Ok) << c.what;
        EXPECT_TRUE(c.expected(loaded)) << c.what;
    }
}

TEST_F(SettingsFileTest, TemplatesResolvedFromTheDataFolder)
{
    struct Case
    {
        QString stored;
        QString loaded;
    };
    const Case cases[] = {
        {QStringLiteral("chek.fr3"), path(QStringLiteral("chek.fr3"))}, // bare name found
        {QStringLiteral("нет.fr3"), QString()},                         // bare name missing
        {path(QStringLiteral("zk.fr3")), path(QStringLiteral("zk.fr3"))},
        {path(QStringLiteral("нет/zk.fr3")), QString()},
        {QStringLiteral("C:\\Vimbo\\chek.fr3"), QString()},
        {QStringLiteral("foto"), QString()}, // a folder is no template
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        SettingsData s;
        s.EditF_Chek = c.stored;
        s.EditF_ZK = c.stored;
        applySettingsLoadRules(s, m_context);
        EXPECT_EQ(s.EditF_Chek, c.loaded) << c.stored.toStdString();
        EXPECT_EQ(s.EditF_ZK, c.loaded) << c.stored.toStdString();
    }
}

TEST_F(SettingsFileTest, WritingRaisesFontHeightsAndCutsTexts)
{
    SettingsData s;
    s.font1.He = 3;
    s.font2.He = 9;
    s.administrators = {Administrator{0, QString(130, QChar(0x0416)), QString(60, QLatin1Char('7')), true}};
    s.clients = {CardHolder{}};
    s.clients[0].FIO = QString(200, QLatin1Char('x'));
    s.Edit_IPServer = QStringLiteral("192.168.100.200:3050"); // 20 characters
    s.Edit_KodVal = QStringLiteral("64399");

    const QByteArray image = buildSettingsImage(s);
    // The program's copy is changed as well.
    EXPECT_EQ(s.font1.He, 10);
    EXPECT_EQ(s.font2.He, 10);
    EXPECT_EQ(s.administrators[0].Naim, QString(119, QChar(0x0416)));
    EXPECT_EQ(s.administrators[0].Parol, QString(49, QLatin1Char('7')));
    EXPECT_EQ(s.clients[0].FIO, QString(149, QLatin1Char('x')));
    EXPECT_EQ(s.Edit_IPServer, QStringLiteral("192.168.100.200:305"));
    EXPECT_EQ(s.Edit_KodVal, QStringLiteral("6439"));

    SettingsData read;
    ASSERT_TRUE(parseSettingsImage(image, read));
    EXPECT_EQ(read.font1.He, 10);
    EXPECT_EQ(read.font2.He, 10);
    EXPECT_EQ(read.administrators[0].Naim.size(), 119);
    EXPECT_EQ(read.administrators[0].Parol.size(), 49);
    EXPECT_EQ(read.clients[0].FIO.size(), 149);
    EXPECT_EQ(read.Edit_IPServer, s.Edit_IPServer);
    EXPECT_EQ(read.Edit_KodVal, s.Edit_KodVal);
}

TEST(SettingsImage, LayoutOfTheFirstAndLastFields)
{
    SettingsData s;
    s.Check_RabAntiKafe = true; // field 183, just before the reserved block
    const QByteArray image = buildSettingsImage(s);

    QByteArray head("\x06\x05"
                    "2.17a",
                    7);
    head += '\x00';                      // 1: local
    head += QByteArray::fromHex("2400"); // 2: L = 4 x 9
    head += QByteArray("1\0"
                       "2\0"
                       "7\0"
                       ".\0"
                       "0\0"
                       ".\0"
                       "0\0"
                       ".\0"
                       "1\0",
                       18);
    head += QByteArray(2, '\0'); // terminator
    ASSERT_GE(image.size(), 62);
    EXPECT_EQ(image.left(head.size()), head);
    EXPECT_EQ(image.mid(46, 4), QByteArray::fromHex("ea0b0000"));     // 3: 3050
    EXPECT_EQ(image.mid(50, 2), QByteArray::fromHex("0000"));         // 4: empty
    EXPECT_EQ(image.mid(52, 4), QByteArray::fromHex("01000000"));     // 5: establishment 1
    EXPECT_EQ(image.mid(56, 6), QByteArray::fromHex("010a17010000")); // 6..9, 10 empty

    // From the end: trailer tag, three empty lists, six version texts, reserved zeros.
    const QByteArray trailer("\x06\x05"
                             "2.17a",
                             7);
    EXPECT_EQ(image.right(7), trailer);
    qsizetype end = image.size() - 7;
    EXPECT_EQ(image.mid(end - 12, 12), QByteArray(12, '\xff')); // 192, 190, 188: -1
    end -= 12;
    QByteArray versionText = QByteArray::fromHex("1400") +
                             QByteArray("2\0"
                                        ".\0"
                                        "1\0"
                                        "7\0"
                                        "a\0",
                                        10) +
                             QByteArray(2 + 8, '\0');
    EXPECT_EQ(image.mid(end - 6 * 22, 6 * 22), versionText.repeated(6)); // 187
    end -= 6 * 22;
    EXPECT_EQ(image.mid(end - 80 - 9 - 28, 80 + 9 + 28), QByteArray(117, '\0')); // 184..186
    end -= 117;
    EXPECT_EQ(image.at(end - 1), '\x01'); // 183
}

// Encodings of fields 1..183, one letter per field, written down independently of the
// reader: b byte, i int, d double, s counted string, F font record, A 14 ints, B 15 ints.
constexpr char kFieldEncodings[] = "bsisibbbbs"
                                   "ssssssssss"
                                   "bbbbbbisdb"
                                   "bbbbbbbdbb"
                                   "bbbbbsssbb"
                                   "FFbbbbsbbA"
                                   "iiiiibbsii"
                                   "biibbisssb"
                                   "bsbibbbbsb"
                                   "biiiibibbb"
                                   "bisssbBbbb"
                                   "bsbbbissss"
                                   "sbibbbbbbb"
                                   "iiibbbbiib"
                                   "iibbbsbbbb"
                                   "bibibsbbbs"
                                   "iibbiiibii"
                                   "iiibsbbbis"
                                   "bbb";

TEST(SettingsImage, DefaultsSitAtTheirFieldNumbers)
{
    static_assert(sizeof(kFieldEncodings) - 1 == 183);
    SettingsData s;
    const QByteArray image = buildSettingsImage(s);
    plain::Reader r(image);
    ASSERT_TRUE(r.tag());
    QMap<int, qint64> numbers;
    QMap<int, QString> texts;
    for (int field = 1; field <= 183; ++field) {
        switch (kFieldEncodings[field - 1]) {
        case 'b':
            numbers[field] = r.byte();
            break;
        case 'i':
            numbers[field] = r.int32();
            break;
        case 'd':
            r.dbl();
            break;
        case 's':
            texts[field] = r.text();
            break;
        case 'F':
            r.byte();
            r.int32();
            numbers[field] = r.int32(); // height
            r.text();
            r.byte();
            r.int32();
            r.byte();
            break;
        case 'A':
            for (int i = 0; i < 14; ++i)
                r.int32();
            break;
        case 'B':
            for (int i = 0; i < 15; ++i)
                r.int32();
            break;
        }
    }
    ASSERT_TRUE(r.ok());
    // reserved block, three empty lists, trailer
    EXPECT_EQ(r.remaining(), 80 + 9 + 28 + 6 * 22 + 12 + 7);

    const std::pair<int, qint64> expectedNumbers[] = {
        {1, 0},          {3, 3050},    {5, 1},     {7, 10},   {8, 23},    {24, 1},   {27, 60},  {34, 5},
        {51, 14},        {52, 14},     {55, 100},  {59, 1},   {61, 40},   {63, 708}, {64, 900}, {69, 1},
        {73, 80},        {76, -1},     {84, 30},   {94, 300}, {95, 600},  {97, 100}, {100, 5},  {101, 1},
        {102, 1500},     {109, 10},    {116, 465}, {123, 50}, {128, 6},   {131, 60}, {134, 2},  {137, 2},
        {138, 16776960}, {139, 65535}, {141, 30},  {152, 30}, {154, 3},   {161, 3},  {165, -1}, {166, 9000},
        {167, 8},        {169, 2},     {172, 100}, {173, 10}, {179, 120}, {181, 1},  {183, 0},
    };
    for (const auto &[field, value] : expectedNumbers)
        EXPECT_EQ(numbers.value(field), value) << "field " << field;
    const std::pair<int, QString> expectedTexts[] = {
        {2, QStringLiteral("127.0.0.1")},  {10, QString()},
        {15, QStringLiteral("Директор")},  {17, QStringLiteral("Администратор")},
        {19, QStringLiteral("Бухгалтер")}, {112, QStringLiteral("Приходите к нам ещё")},
        {121, QStringLiteral("643")},      {160, QStringLiteral("C:\\")},
        {175, QStringLiteral("fon.jpg")},
    };
    for (const auto &[field, text] : expectedTexts)
        EXPECT_EQ(texts.value(field), text) << "field " << field;
}

TEST(SettingsImage, DamagedImagesApplyNothing)
{
    SettingsData full;
    full.ladder = {DiscountStep{0, 100, 3, 0}};
    full.clients = {CardHolder{}};
    full.administrators = {Administrator{1, QStringLiteral("Анна"), QStringLiteral("12"), false}};
    const QByteArray image = buildSettingsImage(full);

    SettingsData marked;
    marked.skinIndex = 7;
    const SettingsData before = marked;
    // Every cut before the end of the last administrator is damage.
    const qsizetype lastField = image.size() - 7;
    for (qsizetype cut = 0; cut < lastField; ++cut) {
        ASSERT_FALSE(parseSettingsImage(image.left(cut), marked)) << cut;
        ASSERT_EQ(marked, before) << cut;
    }
    // The trailer is not needed.
    SettingsData read;
    EXPECT_TRUE(parseSettingsImage(image.left(lastField), read));

    // A record count no image could hold.
    QByteArray huge = image;
    const qsizetype admCount = lastField - (4 + (2 + 16) + (2 + 8)) - 4; // count, then ID, Naim, Parol
    ASSERT_EQ(huge.mid(admCount, 4), QByteArray::fromHex("00000000"));
    huge.replace(admCount, 4, QByteArray::fromHex("ffffff7f"));
    EXPECT_FALSE(parseSettingsImage(huge, marked));

    QByteArray foreign = image;
    foreign[5] = '6'; // "2.16a"
    EXPECT_FALSE(parseSettingsImage(foreign, marked));
    EXPECT_EQ(marked, before);
}

TEST_F(SettingsFileTest, ForeignOrDamagedFilesKeepTheDefaults)
{
    SettingsData full = everyFieldChanged();
    QByteArray image = buildSettingsImage(full);
    QByteArray foreign = image;
    foreign[6] = 'b'; // "2.17b"

    struct Case
    {
        const char *what;
        QByteArray file;
        recordfile::ReadStatus status;
    };
    const Case cases[] = {
        {"foreign tag", *lzss::compress(foreign), recordfile::ReadStatus::ForeignTag},
        {"image cut in the administrators", *lzss::compress(image.left(image.size() - 120)),
         recordfile::ReadStatus::Damaged},
        {"stream cut short", lzss::compress(image)->left(200), recordfile::ReadStatus::Damaged},
        {"not a stream", QByteArray("LZSS\xff\xff\xff\xff\x0e\x04garbage", 19),
         recordfile::ReadStatus::Damaged},
    };
    for (const Case &c : cases) {
        writeFile(settingsPath(), c.file);
        SettingsData s;
        EXPECT_EQ(loadSettingsFile(settingsPath(), m_context, s), c.status) << c.what;
        EXPECT_EQ(s, SettingsData()) << c.what;
    }
}

TEST_F(SettingsFileTest, FileIsPrivateToItsOwner)
{
    SettingsData s = everyFieldChanged();
    ASSERT_EQ(saveSettingsFile(settingsPath(), s), recordfile::WriteStatus::Ok);
    EXPECT_EQ(int(QFile::permissions(settingsPath())),
              int(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Posl")),
              QStringList{QStringLiteral("Posl.v17")});

    EXPECT_EQ(saveSettingsFile(path(QStringLiteral("нет/Posl.v17")), s), recordfile::WriteStatus::IoError);
}

TEST(SettingsJson, NamesFieldsAndRecords)
{
    SettingsData s;
    s.Edit_IPServer = QStringLiteral("10.1.1.1");
    s.font2.Na = QStringLiteral("Arial");
    s.ladder = {DiscountStep{0, 1000, 5, 1}};
    s.clients = {CardHolder{}};
    s.clients[0].Kod = QStringLiteral("1234");
    s.administrators = {Administrator{4, QStringLiteral("Анна"), QStringLiteral("55"), false}};

    const QJsonObject json = settingsToJson(s);
    // fields 1..183 less the reserved field 10, and the three lists
    EXPECT_EQ(json.size(), 182 + 3);
    EXPECT_EQ(json.value(QLatin1String("Edit_IPServer")).toString(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(json.value(QLatin1String("SpinEdit_Portt")).toInt(), 3050);
    EXPECT_EQ(json.value(QLatin1String("Color_FonVDv")).toInt(), 16776960);
    EXPECT_EQ(json.value(QLatin1String("font2")).toObject().value(QLatin1String("Na")).toString(),
              QStringLiteral("Arial"));
    EXPECT_EQ(json.value(QLatin1String("gameListColumnWidths")).toArray().size(), 15);
    EXPECT_EQ(json.value(QLatin1String("clientListColumnWidths")).toArray().size(), 14);
    const QJsonObject step = json.value(QLatin1String("ladder")).toArray().at(0).toObject();
    EXPECT_EQ(step.value(QLatin1String("Summa")).toDouble(), 1000.0);
    EXPECT_EQ(step.value(QLatin1String("Skidka")).toInt(), 5);
    EXPECT_EQ(json.value(QLatin1String("clients"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QLatin1String("Kod"))
                  .toString(),
              QStringLiteral("1234"));
    const QJsonObject adm = json.value(QLatin1String("administrators")).toArray().at(0).toObject();
    EXPECT_EQ(adm.value(QLatin1String("ID")).toInt(), 4);
    EXPECT_EQ(adm.value(QLatin1String("Naim")).toString(), QStringLiteral("Анна"));
    EXPECT_EQ(adm.value(QLatin1String("Parol")).toString(), QStringLiteral("55"));
}

} // namespace
