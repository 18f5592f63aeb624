#include "core/ui/ScreenKeyboard.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Settings.h"
#include "core/TextClean.h"
#include "core/ui/KeyboardKey.h"

#include <QAction>
#include <QCheckBox>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kMinWidth = 700;
constexpr int kMinHeight = 350;
constexpr int kPanelParts = 7;          // the edit panel is a seventh of the window's height
constexpr int kEditRoom = 225;          // panel width left beside the edit line
constexpr double kEditFontShare = 0.25; // edit font size per panel height
constexpr double kGridUnits = 15;       // key widths per row
constexpr int kGridRows = 5;
constexpr int kGap = 2;

/// The area under the edit panel (TouchKeyboard1): a gradient from gray to silver.
class KeyGridArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x80, 0x80, 0x80));
        g.setColorAt(1, QColor(0xC0, 0xC0, 0xC0));
        p.fillRect(rect(), g);
    }
};

// Where a key lies on the grid: left edge and width in key widths, row from the top.
struct KeyPlace
{
    double x;
    int row;
    double width;
};

// Left edge of the first character key of each character row.
constexpr double kRowStart[keyboardlayouts::kRowCount] = {0, 1.5, 1.75, 2.25};

} // namespace

ScreenKeyboard::ScreenKeyboard(SettingsData &settings, Memory &memory, const QString &text,
                               const FieldShape &shape, std::function<void()> clickSound, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_memory(memory), m_clickSound(std::move(clickSound))
{
    setObjectName(QStringLiteral("TAForm20"));
    setMinimumSize(kMinWidth, kMinHeight);
    setWindowTitle(Msg(msg::ScreenKeyboard));
    m_alpha = alphaFor(settings.SpinEdit_ProzKl);
    setWindowOpacity(m_alpha / 255.0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(shape.echo);
    if (!shape.inputMask.isEmpty())
        Edit1->setInputMask(shape.inputMask);
    Edit1->setMaxLength(shape.maxLength);
    Edit1->setText(text);
    CheckBox_eng = new QCheckBox(Msg(msg::EnglishLayout), Panel1);
    CheckBox_eng->setObjectName(QStringLiteral("CheckBox_eng"));
    CheckBox_eng->setFocusPolicy(Qt::NoFocus);
    CheckBox_eng->setChecked(m_memory.activeLayout == keyboardlayouts::kEnglish);
    connect(CheckBox_eng, &QCheckBox::toggled, this, &ScreenKeyboard::switchLayout);
    connect(Edit1, &QLineEdit::returnPressed, this, &ScreenKeyboard::confirm);

    TouchKeyboard1 = new KeyGridArea(this);
    TouchKeyboard1->setObjectName(QStringLiteral("TouchKeyboard1"));
    buildKeys(TouchKeyboard1);

    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("ActionEsc"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, &QDialog::reject);
    addAction(esc);

    resize(std::max(settings.keyboardWidth, kMinWidth), std::max(settings.keyboardHeight, kMinHeight));
    move(settings.keyboardLeft, settings.keyboardTop);
    layOut();
}

std::optional<QString> ScreenKeyboard::ask(SettingsData &settings, Memory &memory, const QString &text,
                                           const FieldShape &shape, std::function<void()> clickSound,
                                           QWidget *parent)
{
    ScreenKeyboard keyboard(settings, memory, text, shape, std::move(clickSound), parent);
    keyboard.exec();
    if (!keyboard.confirmed())
        return std::nullopt;
    return keyboard.keyboardText();
}

int ScreenKeyboard::alphaFor(int opacityPercent)
{
    return std::clamp(int(opacityPercent * 2.5), 0, 255);
}

void ScreenKeyboard::buildKeys(QWidget *grid)
{
    using Kind = KeyboardKey::Kind;
    auto add = [&](Kind kind, KeyPlace place) {
        auto *key = new KeyboardKey(kind, grid);
        key->setProperty("keyPlace", QVariant::fromValue(QRectF(place.x, place.row, place.width, 1)));
        connect(key, &QAbstractButton::clicked, this, [this, key] { press(key); });
        m_keys.append(key);
        return key;
    };
    add(Kind::Shift, {0, 3, 2.25});
    for (int row = 0; row < keyboardlayouts::kRowCount; ++row) {
        for (int column = 0; column < keyboardlayouts::kRowLengths[size_t(row)]; ++column) {
            KeyboardKey *key = add(Kind::Character, {kRowStart[row] + column, row, 1});
            key->setObjectName(QStringLiteral("Key_%1_%2").arg(row).arg(column));
            key->setProperty("keyRow", row);
            key->setProperty("keyColumn", column);
        }
    }
    add(Kind::Backspace, {13, 0, 2});
    add(Kind::Enter, {12.75, 2, 2.25});
    add(Kind::Shift, {12.25, 3, 2.75})->setObjectName(QStringLiteral("Key_RightShift"));
    add(Kind::Space, {3, 4, 7});
    add(Kind::Left, {11, 4, 1});
    add(Kind::Up, {12, 4, 1});
    add(Kind::Down, {13, 4, 1});
    add(Kind::Right, {14, 4, 1});
    refreshCaptions();
}

void ScreenKeyboard::refreshCaptions()
{
    for (KeyboardKey *key : std::as_const(m_keys)) {
        if (key->kind() == KeyboardKey::Kind::Character)
            key->setCharacter(keyboardlayouts::character(m_memory.activeLayout,
                                                         key->property("keyRow").toInt(),
                                                         key->property("keyColumn").toInt(), m_shift));
        else if (key->kind() == KeyboardKey::Kind::Shift)
            key->setLatched(m_shift);
    }
}

KeyboardKey *ScreenKeyboard::keyFor(const QString &character) const
{
    for (KeyboardKey *key : m_keys)
        if (key->kind() == KeyboardKey::Kind::Character && key->character() == character)
            return key;
    return nullptr;
}

// Sizes follow the window: the panel a seventh of its height, the edit line's font a
// quarter of the panel; the window's size becomes the stored keyboard size.
void ScreenKeyboard::layOut()
{
    const int panelHeight = height() / kPanelParts;
    Panel1->setGeometry(0, 0, width(), panelHeight);
    QFont f = Edit1->font();
    f.setPointSize(std::max(1, int(panelHeight * kEditFontShare)));
    Edit1->setFont(f);
    const int editHeight = panelHeight / 2;
    Edit1->setGeometry(8, (panelHeight - editHeight) / 2, std::max(0, Panel1->width() - kEditRoom),
                       editHeight);
    CheckBox_eng->setFont(f);
    CheckBox_eng->adjustSize();
    CheckBox_eng->move(Edit1->geometry().right() + 16, (panelHeight - CheckBox_eng->height()) / 2);
    TouchKeyboard1->setGeometry(0, panelHeight, width(), height() - panelHeight);
    m_settings.keyboardHeight = height();
    m_settings.keyboardWidth = width();
    placeKeys();
}

void ScreenKeyboard::placeKeys()
{
    const double unit = TouchKeyboard1->width() / kGridUnits;
    const double rowHeight = TouchKeyboard1->height() / double(kGridRows);
    const QString family = m_settings.font1.Na;
    for (KeyboardKey *key : std::as_const(m_keys)) {
        const QRectF place = key->property("keyPlace").toRectF();
        const QRect r(int(place.x() * unit) + kGap, int(place.y() * rowHeight) + kGap,
                      int(place.width() * unit) - 2 * kGap, int(rowHeight) - 2 * kGap);
        key->setGeometry(r);
        key->setKeyboardSize(size());
        key->setFontFamily(family);
    }
}

void ScreenKeyboard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void ScreenKeyboard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The edit line takes the focus with its text selected, so the first key typed
    // replaces it and an arrow key keeps it.
    Edit1->setFocus();
    Edit1->selectAll();
    if (m_clickSound)
        m_clickSound();
}

void ScreenKeyboard::press(KeyboardKey *key)
{
    using Kind = KeyboardKey::Kind;
    switch (key->kind()) {
    case Kind::Character:
        Edit1->insert(key->character());
        if (m_shift) {
            m_shift = false; // Shift holds for one character
            refreshCaptions();
        }
        break;
    case Kind::Space:
        Edit1->insert(QStringLiteral(" "));
        break;
    case Kind::Shift:
        m_shift = !m_shift;
        refreshCaptions();
        break;
    case Kind::Enter:
        confirm();
        return;
    case Kind::Backspace:
        Edit1->backspace();
        break;
    case Kind::Left:
        Edit1->cursorBackward(false);
        break;
    case Kind::Right:
        Edit1->cursorForward(false);
        break;
    case Kind::Up:
        Edit1->home(false); // one line: up goes to its start
        break;
    case Kind::Down:
        Edit1->end(false);
        break;
    }
    Edit1->setFocus();
}

void ScreenKeyboard::switchLayout(bool english)
{
    m_memory.activeLayout = english ? keyboardlayouts::kEnglish : m_memory.alternativeLayout;
    refreshCaptions();
    Edit1->setFocus();
    Edit1->end(false);
}

void ScreenKeyboard::confirm()
{
    m_text = cleanText(Edit1->text());
    m_confirmed = true;
    accept();
}

// Whichever way the window closes it keeps its place, and a national layout in use
// becomes the one to come back to.
void ScreenKeyboard::done(int result)
{
    m_settings.keyboardTop = y();
    m_settings.keyboardLeft = x();
    if (m_memory.activeLayout != keyboardlayouts::kEnglish)
        m_memory.alternativeLayout = m_memory.activeLayout;
    QDialog::done(result);
}
