// The touch-input filter: which fields it opens the keyboard or the keypad for, when,
// and what comes back into the field.
#include "core/ui/TouchInput.h"

#include "access/DialogAnswers.h"
#include "core/Settings.h"
#include "support/KeyboardKeys.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TouchInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_form.setObjectName(QStringLiteral("Form"));
        auto *layout = new QVBoxLayout(&m_form);
        m_area = new QWidget;
        auto *areaLayout = new QVBoxLayout(m_area);
        m_inArea = addEdit(areaLayout, "Edit_Name", QStringLiteral("old"));
        m_excluded = addEdit(areaLayout, "Edit_Code", {});
        m_readOnly = addEdit(areaLayout, "Edit_Shown", {});
        m_readOnly->setReadOnly(true);
        m_price = new QDoubleSpinBox;
        m_price->setObjectName(QStringLiteral("Calc_Price"));
        m_price->setRange(0, 100000);
        m_price->setValue(150);
        areaLayout->addWidget(m_price);
        layout->addWidget(m_area);
        m_named = addEdit(layout, "Edit_Time", {});
        m_outside = addEdit(layout, "Edit_Other", {});
        m_form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_form));

        m_input.addTextArea(m_area);
        m_input.addTextFields({QStringLiteral("Form/Edit_Time")});
        m_input.addAmountFields({QStringLiteral("Calc_Price")});
        m_input.excludeFields({QStringLiteral("Edit_Code")});
        m_input.setAmountHandler([this](QWidget *field) { m_amountFields.append(field); });
        qApp->installEventFilter(&m_input);
    }
    void TearDown() override { qApp->removeEventFilter(&m_input); }

    static QLineEdit *addEdit(QVBoxLayout *layout, const char *name, const QString &text)
    {
        auto *e = new QLineEdit(text);
        e->setObjectName(QLatin1String(name));
        layout->addWidget(e);
        return e;
    }
    // A click on the field, and time for what it opens to open and be answered.
    void touch(QWidget *field)
    {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        QTest::qWait(150);
    }

    SettingsData m_settings;
    TouchInput m_input{m_settings};
    QWidget m_form;
    QWidget *m_area = nullptr;
    QLineEdit *m_inArea = nullptr;
    QLineEdit *m_excluded = nullptr;
    QLineEdit *m_readOnly = nullptr;
    QLineEdit *m_named = nullptr;
    QLineEdit *m_outside = nullptr;
    QDoubleSpinBox *m_price = nullptr;
    QList<QWidget *> m_amountFields;
    DialogAnswers m_answers;
};

TEST_F(TouchInputTest, ChoosesFieldsByNameAreaAndKind)
{
    using Kind = TouchInput::FieldKind;
    QWidget other;
    other.setObjectName(QStringLiteral("OtherForm"));
    QLineEdit *sameNameElsewhere = addEdit(new QVBoxLayout(&other), "Edit_Time", {});
    QInputDialog box;
    box.show();
    other.show();
    auto *spinLine = m_price->findChild<QLineEdit *>();
    ASSERT_NE(spinLine, nullptr);
    QWidget *field = nullptr;
    const std::pair<QWidget *, Kind> cases[] = {
        {m_inArea, Kind::Text},   {m_named, Kind::Text},    {sameNameElsewhere, Kind::None},
        {m_excluded, Kind::None}, {m_readOnly, Kind::None}, {m_outside, Kind::None},
        {m_price, Kind::Amount},  {spinLine, Kind::Amount}, {box.findChild<QLineEdit *>(), Kind::Text},
    };
    for (const auto &[widget, kind] : cases)
        EXPECT_EQ(m_input.kindOf(widget), kind) << qPrintable(widget->objectName());
    EXPECT_EQ(m_input.kindOf(spinLine, &field), Kind::Amount);
    EXPECT_EQ(field, m_price); // the spin box is the field
    m_inArea->setEnabled(false);
    EXPECT_EQ(m_input.kindOf(m_inArea), Kind::None);
}

TEST_F(TouchInputTest, OpensOnlyOnTouchScreensAndTheKeyboardOnlyWhenItIsOn)
{
    struct Case
    {
        bool touch;
        bool keyboard;
        bool textOpens;
        bool amountOpens;
    };
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, false, true},
        {true, true, true, true},
    };
    for (const Case &c : cases) {
        m_settings.CheckBox_IspSensor = c.touch;
        m_settings.CheckBox_EkranKL = c.keyboard;
        m_answers.seen.clear();
        m_amountFields.clear();
        m_answers.steps = {[](QDialog *d) { d->reject(); }};
        touch(m_inArea);
        EXPECT_EQ(m_answers.seen, c.textOpens ? QStringList{QStringLiteral("TAForm20")} : QStringList{})
            << c.touch << c.keyboard;
        touch(m_outside); // never a keyboard field
        touch(m_price);
        EXPECT_EQ(m_amountFields, c.amountOpens ? QList<QWidget *>{m_price} : QList<QWidget *>{});
        m_answers.steps.clear();
    }
}

TEST_F(TouchInputTest, TypedTextLandsInTheFieldAndEscKeepsIt)
{
    m_settings.CheckBox_IspSensor = true;
    m_settings.CheckBox_EkranKL = true;
    m_settings.languageIndex = 6; // Ukrainian letters
    QSignalSpy edited(m_inArea, &QLineEdit::textEdited);
    QString shown;
    m_answers.steps = {[&](QDialog *) {
        ScreenKeyboard *k = openKeyboard();
        ASSERT_NE(k, nullptr);
        shown = k->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text();
        for (int i = 0; i < 3; ++i)
            pressKey(*k, "Key_Backspace");
        typeOnKeys(*k, QString::fromUtf8("  Їжак'  "));
        pressKey(*k, "Key_Enter");
    }};
    touch(m_inArea);
    EXPECT_EQ(shown, QStringLiteral("old"));
    EXPECT_EQ(m_inArea->text(), QString::fromUtf8("Їжак"));
    EXPECT_EQ(edited.count(), 1); // as if typed: the form hears it

    m_answers.steps = {[](QDialog *) {
        ScreenKeyboard *k = openKeyboard();
        ASSERT_NE(k, nullptr);
        typeOnKeys(*k, QStringLiteral("12:30"));
        QTest::keyClick(k, Qt::Key_Escape);
    }};
    touch(m_named);
    EXPECT_EQ(m_answers.seen.size(), 2);
    EXPECT_TRUE(m_named->text().isEmpty());
    EXPECT_EQ(m_inArea->text(), QString::fromUtf8("Їжак"));
}

TEST_F(TouchInputTest, ATimeFieldKeepsItsInputMask)
{
    m_settings.CheckBox_IspSensor = true;
    m_settings.CheckBox_EkranKL = true;
    m_named->setInputMask(QStringLiteral("99:99"));
    m_named->setText(QStringLiteral("09:00"));
    QString shown;
    m_answers.steps = {[&](QDialog *) {
        ScreenKeyboard *k = openKeyboard();
        ASSERT_NE(k, nullptr);
        shown = k->findChild<QLineEdit *>(QStringLiteral("Edit1"))->text();
        typeOnKeys(*k, QStringLiteral("1830"));
        pressKey(*k, "Key_Enter");
    }};
    touch(m_named);
    EXPECT_EQ(shown, QStringLiteral("09:00"));
    EXPECT_EQ(m_named->text(), QStringLiteral("18:30"));
}

TEST_F(TouchInputTest, APasswordFieldStaysMaskedOnTheKeyboard)
{
    m_settings.CheckBox_IspSensor = true;
    m_settings.CheckBox_EkranKL = true;
    m_inArea->setEchoMode(QLineEdit::Password);
    m_inArea->setMaxLength(4);
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    m_answers.steps = {[&](QDialog *) {
        ScreenKeyboard *k = openKeyboard();
        ASSERT_NE(k, nullptr);
        echo = k->findChild<QLineEdit *>(QStringLiteral("Edit1"))->echoMode();
        typeOnKeys(*k, QStringLiteral("123456"));
        pressKey(*k, "Key_Enter");
    }};
    m_inArea->clear();
    touch(m_inArea);
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(m_inArea->text(), QStringLiteral("1234"));
}

} // namespace
