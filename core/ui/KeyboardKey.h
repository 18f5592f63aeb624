#pragma once

#include <QAbstractButton>
#include <QColor>

/// One key of the on-screen keyboard (TMyKeyboardButton): draws itself in the colour
/// of its state with a caption sized to the whole keyboard.
class KeyboardKey : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Kind
    {
        Character,
        Space,
        Shift,
        Enter,
        Backspace,
        Left,
        Up,
        Down,
        Right
    };
    enum class State
    {
        Normal,
        Pressed,
        Disabled
    };

    KeyboardKey(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The character a character key types; its caption follows it.
    void setCharacter(const QString &character);
    QString character() const { return m_character; }
    // Drawn as pressed while latched (Shift held for the next key).
    void setLatched(bool latched);
    // The keyboard's size sets the caption size of every key.
    void setKeyboardSize(QSize size);
    State state() const;
    QString shownCaption() const;
    int captionFontSize() const;
    void setFontFamily(const QString &family);

    static QColor colour(State state);
    // Caption point size for a keyboard of that size: a one-character caption at
    // height × width × 0.00004, a longer one at 0.00002, never below 15.
    static int captionFontSize(QSize keyboard, const QString &caption);
    // The caption of a key kind; a character key's own caption is reduced to its
    // first character when it begins with a dead-key mark ("^" or "¨").
    static QString caption(Kind kind, const QString &ownCaption);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QString m_character;
    QString m_fontFamily;
    QSize m_keyboard{700, 350};
    bool m_latched = false;
};
