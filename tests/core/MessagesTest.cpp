#include "core/Messages.h"

#include "core/Captions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FixedRow
{
    int line;
    QString russian;
    QString english; // empty when only the Russian text is fixed
};

// The lines whose texts are fixed, kept beside the tests.
QList<FixedRow> fixedRows()
{
    QList<FixedRow> rows;
    QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/core/fixed_messages.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &l : lines) {
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = l.split(QLatin1Char('\t'));
        rows.append({cells.value(0).toInt(), cells.value(1), cells.value(2)});
    }
    return rows;
}

// Languages whose translation is finished: every line Russian has, they have too.
constexpr int kFinishedLanguages[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Lines 700..729 belong to the window code; 715..729 are kept free for it.
constexpr int kWindowLinesFirst = 700;
constexpr int kWindowLinesUsedLast = 714;
constexpr int kWindowLinesLast = 729;

const CaptionEntry *findEntry(const QString &objectName)
{
    for (const CaptionEntry &e : captionEntries())
        if (objectName == QLatin1String(e.objectName))
            return &e;
    return nullptr;
}

} // namespace

TEST(Messages, EveryBuiltInTableHasAllLines)
{
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang)
        EXPECT_EQ(MessageTable::builtIn(lang).size(), MessageTable::kLines) << lang;
}

TEST(Messages, FixedLinesMatch)
{
    const QList<FixedRow> rows = fixedRows();
    ASSERT_GT(rows.size(), 150);
    const QStringList ru = MessageTable::builtIn(0);
    const QStringList en = MessageTable::builtIn(1);
    for (const FixedRow &row : rows) {
        EXPECT_EQ(ru.value(row.line).toStdString(), row.russian.toStdString()) << row.line;
        if (!row.english.isEmpty()) {
            EXPECT_EQ(en.value(row.line).toStdString(), row.english.toStdString()) << row.line;
        }
    }
}

TEST(Messages, MsgReadsTheActiveTableAndIsEmptyOutside)
{
    EXPECT_EQ(Msg(15), QStringLiteral("Внимание")); // Russian until a table is set
    for (int n : {-1, MessageTable::kLines, 100000})
        EXPECT_TRUE(Msg(n).isEmpty()) << n;
    MessageTable english;
    english.useBuiltIn(1);
    setActiveMessageTable(&english);
    EXPECT_EQ(Msg(0), MessageTable::builtIn(1).at(0));
    setActiveMessageTable(nullptr);
    EXPECT_EQ(Msg(15), QStringLiteral("Внимание"));
}

TEST(Messages, LineZeroNamesTheLanguage)
{
    const char *names[] = {"Russian",   "English",   "Belarusian", "Mongolian",   "Polish",  "Uzbek",
                           "Ukrainian", "Bulgarian", "Kazakh",     "Azerbaijani", "Georgian"};
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QString zero = MessageTable::builtIn(lang).at(0);
        EXPECT_TRUE(zero.startsWith(QLatin1String(names[lang]) + QLatin1String(" ( "))) << lang;
        EXPECT_TRUE(zero.endsWith(QLatin1String(" )"))) << lang;
    }
    EXPECT_EQ(MessageTable::builtIn(1).at(0), QStringLiteral("English ( Английский )"));
}

TEST(Messages, BuiltInLinesFitALanguageFile)
{
    // every line must survive a save and load, so none is longer than 120
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n = 0; n < t.size(); ++n)
            EXPECT_LE(t.at(n).size(), 120) << lang << ":" << n;
    }
}

TEST(Messages, CaptionTextsFitTheirMaximumInEveryLanguage)
{
    const auto entries = captionEntries();
    ASSERT_GT(entries.size(), 150u);
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (const CaptionEntry &e : entries) {
            EXPECT_GE(e.maxLength, 8);
            EXPECT_LE(e.maxLength, 100);
            EXPECT_LE(t.value(e.line).size(), e.maxLength) << lang << " " << e.objectName;
            if (lang == 0) {
                EXPECT_FALSE(t.value(e.line).isEmpty()) << e.objectName; // an empty caption stops the rest
            }
        }
    }
}

TEST(Messages, CaptionNamesAreUniqueAndOffTheUnusedLines)
{
    QSet<QString> names;
    for (const CaptionEntry &e : captionEntries()) {
        EXPECT_FALSE(names.contains(QLatin1String(e.objectName))) << e.objectName;
        names.insert(QLatin1String(e.objectName));
        EXPECT_FALSE((e.line >= 1 && e.line <= 9) || (e.line >= 55 && e.line <= 58)) << e.objectName;
        EXPECT_FALSE(e.line > kWindowLinesUsedLast && e.line <= kWindowLinesLast) << e.objectName;
        EXPECT_GT(e.line, 0);
        EXPECT_LT(e.line, MessageTable::kLines);
    }
}

TEST(Messages, SaveThenLoadGivesTheSameTable)
{
    QTemporaryDir dir;
    for (int lang : {0, 1}) {
        MessageTable table;
        table.useBuiltIn(lang);
        const QString path = dir.filePath(QStringLiteral("round.lng"));
        ASSERT_TRUE(table.saveLanguageFile(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(4);
        EXPECT_EQ(head,
                  QByteArray("\xFF\xFE", 2) + QByteArray(lang == 0 ? "R\0" : "E\0", 2)); // BOM, then line 0
        f.close();
        MessageTable back;
        int bad = -2;
        ASSERT_TRUE(back.loadLanguageFile(path, bad)) << bad;
        ASSERT_EQ(back.size(), table.size());
        const QStringList russian = MessageTable::builtIn(0);
        for (int n = 0; n < table.size(); ++n) {
            // an empty line is written as the Russian text, or a single space
            QString want = table.line(n);
            if (want.isEmpty())
                want = russian.at(n).isEmpty() ? QStringLiteral(" ") : russian.at(n);
            EXPECT_EQ(back.line(n), want) << n;
        }
    }
}

TEST(Messages, LoadMissingFile)
{
    MessageTable table;
    int bad = 7;
    EXPECT_FALSE(table.loadLanguageFile(QStringLiteral("/nonexistent/x.lng"), bad));
    EXPECT_EQ(bad, -1);
    EXPECT_EQ(table.size(), 0);
}

TEST(Messages, UnusedLinesStayEmptyAndFinishedLanguagesAreComplete)
{
    const QStringList ru = MessageTable::builtIn(0);
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 55, 56, 57, 58})
            EXPECT_TRUE(t.at(n).isEmpty()) << lang << ":" << n;
    }
    for (int n = kWindowLinesUsedLast + 1; n <= kWindowLinesLast; ++n)
        for (int lang = 0; lang < MessageTable::kLanguages; ++lang)
            EXPECT_TRUE(MessageTable::builtIn(lang).at(n).isEmpty()) << lang << ":" << n;
    for (int lang : kFinishedLanguages) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n = 0; n < ru.size(); ++n) {
            if (!ru.at(n).isEmpty()) {
                EXPECT_FALSE(t.at(n).isEmpty()) << lang << ":" << n;
            }
        }
        // the visitor counter keeps its "1" and "5" in order
        const QString counter = t.at(906);
        EXPECT_LT(counter.indexOf(QLatin1Char('1')), counter.indexOf(QLatin1Char('5'))) << lang;
        EXPECT_GE(counter.indexOf(QLatin1Char('1')), 0) << lang;
    }
}

TEST(Messages, WindowLinesHaveTextInEveryFinishedLanguage)
{
    for (int lang : kFinishedLanguages) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n = kWindowLinesFirst; n <= kWindowLinesUsedLast; ++n)
            EXPECT_FALSE(t.at(n).trimmed().isEmpty()) << lang << ":" << n;
        // the six skin names differ from one another
        QSet<QString> skins;
        for (int n = 702; n <= 707; ++n)
            skins.insert(t.at(n));
        EXPECT_EQ(skins.size(), 6) << lang;
        // the address rule keeps its number
        EXPECT_TRUE(t.at(700).contains(QLatin1String("10"))) << lang;
        EXPECT_TRUE(t.at(710).contains(QLatin1String(".lng"))) << lang;
    }
}

TEST(Messages, LinesWithAFixedMaximumFitInEveryLanguage)
{
    struct Case
    {
        int line;
        int max;
    };
    QList<Case> cases = {{CaptionLines::kWelcome, CaptionLines::kWelcomeMax},
                         {CaptionLines::kWelcomeHint, CaptionLines::kWelcomeMax},
                         {CaptionLines::kMaker, CaptionLines::kMakerMax},
                         {CaptionLines::kReleaseDate, CaptionLines::kMakerMax}};
    for (int i = 0; i < 12; ++i)
        cases.append({CaptionLines::kMonthFirst + i, CaptionLines::kCalendarNameMax});
    for (int i = 0; i < 7; ++i)
        cases.append({CaptionLines::kWeekdayFirst + i, CaptionLines::kCalendarNameMax});
    for (int line : CaptionLines::kControlPanelHints)
        cases.append({line, CaptionLines::kControlPanelHintMax - 2}); // padded by a space on each side
    for (int lang = 0; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (const Case &c : cases)
            EXPECT_LE(t.at(c.line).size(), c.max) << lang << ":" << c.line;
    }
}

TEST(Messages, TranslationsKeepTheOuterSpacesAndNumbersOfTheRussianLine)
{
    const QStringList ru = MessageTable::builtIn(0);
    const QRegularExpression number(QStringLiteral("\\d+"));
    auto outer = [](const QString &s) {
        int lead = 0;
        while (lead < s.size() && s.at(lead) == QLatin1Char(' '))
            ++lead;
        int trail = 0;
        while (trail < s.size() - lead && s.at(s.size() - 1 - trail) == QLatin1Char(' '))
            ++trail;
        return std::pair{lead, trail};
    };
    auto numbers = [&number](const QString &s) {
        QStringList found;
        for (auto it = number.globalMatch(s); it.hasNext();)
            found.append(it.next().captured());
        found.sort();
        return found;
    };
    for (int lang = 1; lang < MessageTable::kLanguages; ++lang) {
        const QStringList t = MessageTable::builtIn(lang);
        for (int n = 1; n < ru.size(); ++n) {
            if (ru.at(n).isEmpty() || t.at(n).isEmpty())
                continue;
            EXPECT_EQ(outer(t.at(n)), outer(ru.at(n))) << lang << ":" << n;
            EXPECT_EQ(numbers(t.at(n)), numbers(ru.at(n))) << lang << ":" << n;
        }
    }
}

TEST(Messages, EverySettingsControlOfTheWindowHasItsCaption)
{
    // The window code's table of settings controls and group boxes: each object
    // name has a caption entry, and its Russian text is the design caption except
    // for the entries below, whose message line words the caption its own way.
    const QSet<QString> ownWording = {
        QStringLiteral("CheckBox_DiapVrem"),     QStringLiteral("Check_IspFonMuzk"),
        QStringLiteral("Check_ZapReklVideo"),    QStringLiteral("Check_ProizZV"),
        QStringLiteral("SpinEdit_FotoLogTimer"), QStringLiteral("Edit_PNHost"),
        QStringLiteral("Edit_PNEmail"),          QStringLiteral("Edit_OtprMail"),
        QStringLiteral("Check_OtprMailZP"),      QStringLiteral("Check_OtprMailZI"),
        QStringLiteral("CheckBox_OtprOtchMail"), QStringLiteral("RadioBox_Local"),
        QStringLiteral("RadioBox_Seti"),         QStringLiteral("Edit_IPServer"),
        QStringLiteral("RadioBox_PoluSoob1"),    QStringLiteral("RadioBox_PoluSoob2"),
        QStringLiteral("CheckBox_FotoBD"),       QStringLiteral("CheckBox_EdinBDDK"),
        QStringLiteral("Check_RabAntiKafe")};
    QFile file(QStringLiteral(KIOSK_TEST_SOURCE_DIR "/../app/ui/SettingsControls.cpp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    const QRegularExpression group(QStringLiteral("\\{\"(\\w+)\", P::\\w+, \"([^\"]*)\"\\}"));
    const QRegularExpression control(
        QStringLiteral("\\{\"(\\w+)\", P::\\w+, \"\\w+\", K::\\w+, &S::\\w+,\\s*\"([^\"]*)\""));
    const QStringList ru = MessageTable::builtIn(0);
    int checked = 0;
    for (const QRegularExpression *re : {&group, &control}) {
        for (auto it = re->globalMatch(source); it.hasNext();) {
            const auto m = it.next();
            const CaptionEntry *e = findEntry(m.captured(1));
            ++checked;
            if (!e) {
                ADD_FAILURE() << "no caption entry for " << m.captured(1).toStdString();
                continue;
            }
            if (!ownWording.contains(m.captured(1))) {
                EXPECT_EQ(ru.value(e->line).toStdString(), m.captured(2).toStdString()) << e->objectName;
            }
        }
    }
    EXPECT_GT(checked, 180);
}

TEST(Messages, SpecialSettingsControlsHaveTheirCaptions)
{
    // Buttons, labels beside buttons and combo boxes, and list columns made outside
    // the table; nullptr: the entry's line words the caption its own way.
    struct Case
    {
        const char *objectName;
        const char *russian;
    };
    const Case cases[] = {
        {"Button_lang", "Фаил"},
        {"Button_SaveLng", "Сохранить язык в файл .lng"},
        {"Button_FotoPriv", "Фаил"},
        {"Button_IspFonIzobr", "Фаил"},
        {"Button_PapFonMuzk", nullptr},
        {"Button_ZapReklVideoS", "Фаил"},
        {"Button_ProizZVm", nullptr},
        {"Button_Fail_Chek", "Фаил"},
        {"Button_Fail_ZK", "Фаил"},
        {"Button_FotoLogMesto", "Место"},
        {"Button_FonVDv", "Шрифт"},
        {"Button_FonVDn", "Шрифт"},
        {"Color_FonVDv", "Цвет"},
        {"Color_FonVDn", "Цвет"},
        {"OfficeComboBox_lang", "Язык"},
        {"Color_FonVDv_Label", "Цвет верхней надписи"},
        {"Color_FonVDn_Label", "Цвет нижней надписи"},
        {"Button_FonVDv_Label", "Шрифт верхней надписи"},
        {"Button_FonVDn_Label", "Шрифт нижней надписи"},
        {"ComboBox_PrinterChek", "Принтер чеков"},
        {"ComboBox_PrinterOtch", "Принтер отчётов"},
        {"FontComboBox_ShriftOtch", "Шрифт отчётов"},
        {"ComboBox_FotoLogKamera", "Камера"},
        {"ListView_Igri#14", "Горячая клавиша"},
        {"ListView4#0", "№"},
        {"ListView4#1", "ФИО"},
    };
    const QStringList ru = MessageTable::builtIn(0);
    for (const Case &c : cases) {
        const CaptionEntry *e = findEntry(QLatin1String(c.objectName));
        ASSERT_NE(e, nullptr) << c.objectName;
        EXPECT_FALSE(ru.value(e->line).isEmpty()) << c.objectName;
        if (c.russian) {
            EXPECT_EQ(ru.value(e->line), QString::fromUtf8(c.russian)) << c.objectName;
        }
    }
}

TEST(Messages, EqualRussianCaptionsShareOneLine)
{
    // a caption text has one line, so a translator translates it once; a dialog
    // that keeps a line of its own may add a second one
    const QHash<QString, int> allowed = {{QStringLiteral("Применить"), 2},
                                         {QStringLiteral("Введите пароль"), 2},
                                         {QStringLiteral("Настройки"), 2}};
    const QStringList ru = MessageTable::builtIn(0);
    QHash<QString, QSet<int>> linesOf;
    for (const CaptionEntry &e : captionEntries())
        linesOf[ru.value(e.line)].insert(e.line);
    for (auto it = linesOf.cbegin(); it != linesOf.cend(); ++it)
        EXPECT_LE(it.value().size(), allowed.value(it.key(), 1)) << it.key().toStdString();
}
