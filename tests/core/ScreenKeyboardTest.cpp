// The on-screen keyboard driven through its own keys: layouts, Shift, the layout
// switch, sizes, opacity, Enter and Esc.
#include "core/ui/ScreenKeyboard.h"

#include "core/Settings.h"
#include "core/ui/KeyboardKey.h"
#include "core/ui/KeyboardLayouts.h"
#include "support/KeyboardKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kl = keyboardlayouts;

namespace {

TEST(KeyboardLayouts, EveryLayoutHasACharacterForEveryKey)
{
    for (const int layout : {kl::kEnglish, kl::kRussian, kl::kUkrainian, kl::kBelarusian, kl::kKazakh}) {
        EXPECT_TRUE(kl::known(layout));
        for (int row = 0; row < kl::kRowCount; ++row)
            for (const bool shift : {false, true}) {
                for (int column = 0; column < kl::kRowLengths[size_t(row)]; ++column)
                    EXPECT_EQ(kl::character(layout, row, column, shift).size(), 1)
                        << layout << " " << row << " " << column;
                EXPECT_TRUE(kl::character(layout, row, kl::kRowLengths[size_t(row)], shift).isEmpty());
            }
    }
    EXPECT_FALSE(kl::known(1031));
    EXPECT_EQ(kl::character(1031, 1, 0, false), QString::fromUtf8("й")); // unknown: Russian
}

TEST(KeyboardLayouts, TheInterfaceLanguageChoosesTheNationalLetters)
{
    struct Case
    {
        int language;
        int active;
        int layout;
        const char *letter; // a letter only that layout has among the national ones
    };
    const Case cases[] = {
        {0, kl::kEnglish, kl::kRussian, "ы"},     {1, kl::kEnglish, kl::kRussian, "ъ"},
        {2, kl::kEnglish, kl::kBelarusian, "ў"},  {6, kl::kEnglish, kl::kUkrainian, "ї"},
        {6, kl::kEnglish, kl::kUkrainian, "ґ"},   {8, kl::kEnglish, kl::kKazakh, "ә"},
        {8, kl::kEnglish, kl::kKazakh, "қ"},      {8, kl::kRussian, kl::kRussian, "ы"},
        {2, kl::kUkrainian, kl::kUkrainian, "є"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kl::nationalLayout(c.language, c.active), c.layout) << c.language;
        bool found = false;
        for (int row = 0; row < kl::kRowCount; ++row)
            for (int column = 0; column < kl::kRowLengths[size_t(row)]; ++column)
                found = found || kl::character(c.layout, row, column, false) == QString::fromUtf8(c.letter);
        EXPECT_TRUE(found) << c.letter;
    }
}

TEST(KeyboardKey, CaptionSizeFollowsTheKeyboardSize)
{
    struct Case
    {
        QSize keyboard;
        const char *caption;
        int size;
    };
    const Case cases[] = {
        {{700, 350}, "й", 15},      // 9.8 raised to 15
        {{1400, 700}, "й", 39},     // 39.2
        {{1400, 700}, "Shift", 19}, // 19.6 for longer captions
        {{700, 350}, "Enter", 15},  {{1000, 500}, "a", 20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyboardKey::captionFontSize(c.keyboard, QString::fromUtf8(c.caption)), c.size)
            << c.caption;
}

TEST(KeyboardKey, CaptionsAndColoursByKindAndState)
{
    using Kind = KeyboardKey::Kind;
    EXPECT_EQ(KeyboardKey::caption(Kind::Backspace, {}), QStringLiteral("←"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Left, {}), QStringLiteral("←"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Up, {}), QStringLiteral("↑"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Down, {}), QStringLiteral("↓"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Right, {}), QStringLiteral("→"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Shift, {}), QStringLiteral("Shift"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Enter, {}), QStringLiteral("Enter"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Character, QStringLiteral("^e")), QStringLiteral("^"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Character, QString::fromUtf8("¨e")), QString::fromUtf8("¨"));
    EXPECT_EQ(KeyboardKey::caption(Kind::Character, QStringLiteral("ab")), QStringLiteral("ab"));

    KeyboardKey key(Kind::Character);
    EXPECT_EQ(key.state(), KeyboardKey::State::Normal);
    key.setDown(true);
    EXPECT_EQ(key.state(), KeyboardKey::State::Pressed);
    key.setDown(false);
    key.setEnabled(false);
    EXPECT_EQ(key.state(), KeyboardKey::State::Disabled);
    EXPECT_EQ(KeyboardKey::colour(KeyboardKey::State::Normal), QColor(0xFFFFFF));
    EXPECT_EQ(KeyboardKey::colour(KeyboardKey::State::Pressed), QColor(0xA6CAF0)); // 0xF0CAA6 blue-green-red
    EXPECT_EQ(KeyboardKey::colour(KeyboardKey::State::Disabled), QColor(0x808080));
}

class ScreenKeyboardTest : public ::testing::Test
{
protected:
    std::unique_ptr<ScreenKeyboard> open(const QString &text = {})
    {
        auto keyboard = std::make_unique<ScreenKeyboard>(m_settings, m_memory, text, KeyboardFieldShape{},
                                                         [this] { ++m_clicks; });
        keyboard->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(keyboard.get()));
        return keyboard;
    }
    static QLineEdit *edit(ScreenKeyboard &k) { return k.findChild<QLineEdit *>(QStringLiteral("Edit1")); }

    SettingsData m_settings;
    ScreenKeyboard::Memory m_memory;
    int m_clicks = 0;
};

TEST_F(ScreenKeyboardTest, OpacityComesFromTheKeyboardSetting)
{
    const std::pair<int, int> cases[] = {{100, 250}, {37, 92}, {20, 50}, {80, 200}};
    for (const auto &[percent, alpha] : cases) {
        EXPECT_EQ(ScreenKeyboard::alphaFor(percent), alpha) << percent;
        m_settings.SpinEdit_ProzKl = uint8_t(percent);
        ScreenKeyboard keyboard(m_settings, m_memory, {});
        EXPECT_EQ(keyboard.alphaBlend(), alpha);
        EXPECT_NEAR(keyboard.windowOpacity(), alpha / 255.0, 0.005);
    }
}

TEST_F(ScreenKeyboardTest, LaysOutByItsSizeAndKeepsPlaceAndSize)
{
    m_settings.keyboardWidth = 1400;
    m_settings.keyboardHeight = 700;
    m_settings.keyboardLeft = 30;
    m_settings.keyboardTop = 20;
    auto k = open(QStringLiteral("abc"));
    EXPECT_EQ(k->size(), QSize(1400, 700));
    EXPECT_EQ(k->pos(), QPoint(30, 20));
    EXPECT_EQ(k->windowTitle(), QString::fromUtf8("Экранная клавиатура"));
    EXPECT_EQ(m_clicks, 1); // the click sound when shown
    EXPECT_EQ(k->findChild<QWidget *>(QStringLiteral("Panel1"))->height(), 100);
    QLineEdit *e = edit(*k);
    EXPECT_EQ(e->text(), QStringLiteral("abc"));
    EXPECT_EQ(e->font().pointSize(), 25);
    EXPECT_EQ(e->width(), 1400 - 225);
    EXPECT_EQ(e->height(), 50);
    EXPECT_EQ(e->y(), 25);
    EXPECT_EQ(k->keyFor(QString::fromUtf8("й"))->captionFontSize(), 39);
    EXPECT_EQ(k->findChild<KeyboardKey *>(QStringLiteral("Key_Shift"))->captionFontSize(), 19);

    k->resize(700, 350);
    QApplication::processEvents();
    EXPECT_EQ(m_settings.keyboardWidth, 700);
    EXPECT_EQ(m_settings.keyboardHeight, 350);
    EXPECT_EQ(k->keyFor(QString::fromUtf8("й"))->captionFontSize(), 15);
    EXPECT_EQ(e->font().pointSize(), 12);
    k->resize(600, 300); // below the smallest size
    QApplication::processEvents();
    EXPECT_EQ(k->size(), QSize(700, 350));

    k->move(110, 60);
    k->reject();
    EXPECT_EQ(m_settings.keyboardLeft, 110);
    EXPECT_EQ(m_settings.keyboardTop, 60);
}

TEST_F(ScreenKeyboardTest, TypesThroughItsKeys)
{
    auto k = open();
    QLineEdit *e = edit(*k);
    typeOnKeys(*k, QString::fromUtf8("Привет"));
    EXPECT_EQ(e->text(), QString::fromUtf8("Привет"));
    EXPECT_FALSE(k->shiftOn()); // Shift holds for one key

    pressKey(*k, "Key_Shift");
    EXPECT_TRUE(k->shiftOn());
    EXPECT_EQ(k->findChild<KeyboardKey *>(QStringLiteral("Key_Shift"))->state(), KeyboardKey::State::Pressed);
    EXPECT_EQ(k->findChild<KeyboardKey *>(QStringLiteral("Key_0_1"))->character(), QStringLiteral("!"));
    pressKey(*k, "Key_Shift"); // pressed again: off
    EXPECT_EQ(k->findChild<KeyboardKey *>(QStringLiteral("Key_0_1"))->character(), QStringLiteral("1"));

    pressKey(*k, "Key_Backspace");
    pressKey(*k, "Key_Left");
    pressKey(*k, "Key_Left");
    typeOnKeys(*k, QStringLiteral("1"));
    EXPECT_EQ(e->text(), QString::fromUtf8("При1ве"));
    pressKey(*k, "Key_Up"); // to the start of the line
    typeOnKeys(*k, QStringLiteral("0"));
    pressKey(*k, "Key_Down"); // to its end
    pressKey(*k, "Key_Right");
    typeOnKeys(*k, QStringLiteral(" 2"));
    EXPECT_EQ(e->text(), QString::fromUtf8("0При1ве 2"));

    // The layout switch puts the English letters on the keys and the caret at the end.
    auto *english = k->findChild<QCheckBox *>(QStringLiteral("CheckBox_eng"));
    EXPECT_EQ(english->text(), QString::fromUtf8("Английская"));
    QTest::mouseClick(english, Qt::LeftButton, {}, QPoint(5, english->height() / 2));
    EXPECT_TRUE(english->isChecked());
    EXPECT_EQ(k->activeLayout(), kl::kEnglish);
    EXPECT_EQ(k->keyFor(QString::fromUtf8("й")), nullptr);
    pressKey(*k, "Key_Left");
    english->click(); // back: the caret goes to the end again
    EXPECT_EQ(k->activeLayout(), kl::kRussian);
    english->click();
    typeOnKeys(*k, QStringLiteral("Ab"));
    EXPECT_EQ(e->text(), QString::fromUtf8("0При1ве 2Ab"));
    pressKey(*k, "Key_Enter");
    EXPECT_TRUE(k->confirmed());
    EXPECT_EQ(k->result(), QDialog::Accepted);
    EXPECT_EQ(k->keyboardText(), QString::fromUtf8("0При1ве 2Ab"));
    // English at the close is not the layout to come back to.
    EXPECT_EQ(m_memory.activeLayout, kl::kEnglish);
    EXPECT_EQ(m_memory.alternativeLayout, kl::kRussian);
}

TEST_F(ScreenKeyboardTest, TheFirstKeyReplacesTheTextAndAnArrowKeepsIt)
{
    auto replaced = open(QString::fromUtf8("старое"));
    typeOnKeys(*replaced, QString::fromUtf8("н"));
    EXPECT_EQ(edit(*replaced)->text(), QString::fromUtf8("н"));
    replaced->reject();

    auto kept = open(QString::fromUtf8("старое"));
    pressKey(*kept, "Key_Down");
    typeOnKeys(*kept, QString::fromUtf8("1"));
    EXPECT_EQ(edit(*kept)->text(), QString::fromUtf8("старое1"));
}

TEST_F(ScreenKeyboardTest, EnterGivesTheTextTrimmedAndWithoutApostrophes)
{
    m_memory.activeLayout = kl::kEnglish;
    auto k = open(QStringLiteral("  "));
    EXPECT_TRUE(k->findChild<QCheckBox *>(QStringLiteral("CheckBox_eng"))->isChecked());
    typeOnKeys(*k, QStringLiteral("O'Neil's game  "));
    QTest::keyClick(edit(*k), Qt::Key_Return); // Enter of a real keyboard as well
    EXPECT_TRUE(k->confirmed());
    EXPECT_EQ(k->keyboardText(), QStringLiteral("ONeils game"));
}

TEST_F(ScreenKeyboardTest, EscReturnsNothing)
{
    auto k = open(QStringLiteral("kept"));
    typeOnKeys(*k, QStringLiteral("123"));
    QTest::keyClick(k.get(), Qt::Key_Escape);
    EXPECT_FALSE(k->isVisible());
    EXPECT_FALSE(k->confirmed());
    EXPECT_EQ(k->result(), QDialog::Rejected);
    EXPECT_TRUE(k->keyboardText().isEmpty());
}

TEST_F(ScreenKeyboardTest, ANationalLayoutInUseBecomesTheOneToComeBackTo)
{
    m_memory = {kl::kRussian, kl::kUkrainian};
    auto k = open();
    EXPECT_NE(k->keyFor(QString::fromUtf8("ї")), nullptr);
    EXPECT_EQ(k->keyFor(QString::fromUtf8("ы")), nullptr);
    k->reject();
    EXPECT_EQ(m_memory.alternativeLayout, kl::kUkrainian);
}

} // namespace
