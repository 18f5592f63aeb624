#include "core/ui/KeyboardKey.h"

#include <QPainter>

namespace {

constexpr double kOneCharacterFactor = 0.00004;
constexpr double kLongerFactor = 0.00002;
constexpr int kSmallestFont = 15;

QString objectNameOf(KeyboardKey::Kind kind)
{
    switch (kind) {
    case KeyboardKey::Kind::Character:
        return QStringLiteral("Key");
    case KeyboardKey::Kind::Space:
        return QStringLiteral("Key_Space");
    case KeyboardKey::Kind::Shift:
        return QStringLiteral("Key_Shift");
    case KeyboardKey::Kind::Enter:
        return QStringLiteral("Key_Enter");
    case KeyboardKey::Kind::Backspace:
        return QStringLiteral("Key_Backspace");
    case KeyboardKey::Kind::Left:
        return QStringLiteral("Key_Left");
    case KeyboardKey::Kind::Up:
        return QStringLiteral("Key_Up");
    case KeyboardKey::Kind::Down:
        return QStringLiteral("Key_Down");
    case KeyboardKey::Kind::Right:
        return QStringLiteral("Key_Right");
    }
    return {};
}

} // namespace

KeyboardKey::KeyboardKey(Kind kind, QWidget *parent) : QAbstractButton(parent), m_kind(kind)
{
    setObjectName(objectNameOf(kind));
    setFocusPolicy(Qt::NoFocus); // the edit line keeps the caret
    setText(caption(kind, QString()));
}

void KeyboardKey::setCharacter(const QString &character)
{
    m_character = character;
    setText(caption(m_kind, character));
    setAccessibleName(character);
    update();
}

void KeyboardKey::setLatched(bool latched)
{
    m_latched = latched;
    update();
}

void KeyboardKey::setKeyboardSize(QSize size)
{
    m_keyboard = size;
    update();
}

void KeyboardKey::setFontFamily(const QString &family)
{
    m_fontFamily = family;
    update();
}

KeyboardKey::State KeyboardKey::state() const
{
    if (!isEnabled())
        return State::Disabled;
    return isDown() || m_latched ? State::Pressed : State::Normal;
}

QColor KeyboardKey::colour(State state)
{
    switch (state) {
    case State::Normal:
        return QColor(0xFF, 0xFF, 0xFF);
    case State::Pressed:
        return QColor(0xA6, 0xCA, 0xF0); // sky blue
    case State::Disabled:
        return QColor(0x80, 0x80, 0x80);
    }
    return Qt::white;
}

int KeyboardKey::captionFontSize(QSize keyboard, const QString &caption)
{
    const double factor = caption.size() == 1 ? kOneCharacterFactor : kLongerFactor;
    const int size = int(double(keyboard.height()) * double(keyboard.width()) * factor);
    return std::max(size, kSmallestFont);
}

QString KeyboardKey::caption(Kind kind, const QString &ownCaption)
{
    switch (kind) {
    case Kind::Character:
        if (ownCaption.startsWith(QLatin1Char('^')) || ownCaption.startsWith(QChar(0x00A8)))
            return ownCaption.left(1);
        return ownCaption;
    case Kind::Space:
        return QString();
    case Kind::Shift:
        return QStringLiteral("Shift");
    case Kind::Enter:
        return QStringLiteral("Enter");
    case Kind::Backspace:
    case Kind::Left:
        return QStringLiteral("←");
    case Kind::Up:
        return QStringLiteral("↑");
    case Kind::Down:
        return QStringLiteral("↓");
    case Kind::Right:
        return QStringLiteral("→");
    }
    return {};
}

QString KeyboardKey::shownCaption() const
{
    return text();
}

int KeyboardKey::captionFontSize() const
{
    return captionFontSize(m_keyboard, shownCaption());
}

void KeyboardKey::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    if (!m_fontFamily.isEmpty())
        f.setFamily(m_fontFamily);
    f.setBold(true);
    f.setPointSize(captionFontSize());
    p.setFont(f);
    p.setPen(Qt::gray);
    p.setBrush(colour(state()));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    // Centred with the halves cut toward zero.
    const QString shown = shownCaption();
    const QFontMetrics metrics(f);
    const int textWidth = metrics.horizontalAdvance(shown);
    const int left = (width() - textWidth) / 2;
    const int top = (height() - metrics.height()) / 2;
    p.drawText(left, top + metrics.ascent(), shown);
}
