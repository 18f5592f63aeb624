#pragma once

#include "core/ui/KeyboardLayouts.h"

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <optional>

struct SettingsData;
class KeyboardKey;
class QCheckBox;

/// The calling field's shape, copied to the keyboard's edit line.
struct KeyboardFieldShape
{
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString inputMask;
    int maxLength = 32767;
};

/// The on-screen keyboard (form TAForm20): an edit line above a key grid that draws
/// its own keys, switching between the national layout and English. Enter returns the
/// cleaned text, Esc nothing. Its place, size and opacity are the hall's settings.
class ScreenKeyboard : public QDialog
{
    Q_OBJECT
public:
    // What lives in memory between showings.
    struct Memory
    {
        int alternativeLayout = keyboardlayouts::kRussian; // national layout to come back to
        int activeLayout = keyboardlayouts::kRussian;
    };
    using FieldShape = KeyboardFieldShape;

    ScreenKeyboard(SettingsData &settings, Memory &memory, const QString &text, const FieldShape &shape = {},
                   std::function<void()> clickSound = {}, QWidget *parent = nullptr);

    // Shows the keyboard modally; the cleaned text when confirmed with Enter.
    static std::optional<QString> ask(SettingsData &settings, Memory &memory, const QString &text,
                                      const FieldShape &shape, std::function<void()> clickSound,
                                      QWidget *parent = nullptr);

    bool confirmed() const { return m_confirmed; }
    QString keyboardText() const { return m_text; }
    // The window's alpha-blend value (0..255) for an opacity percent: 100 % gives 250.
    static int alphaFor(int opacityPercent);
    int alphaBlend() const { return m_alpha; }
    // The key that types this character in the active layout, or a key of that kind.
    KeyboardKey *keyFor(const QString &character) const;
    QList<KeyboardKey *> keys() const { return m_keys; }
    int activeLayout() const { return m_memory.activeLayout; }
    bool shiftOn() const { return m_shift; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    void done(int result) override;

private:
    void buildKeys(QWidget *grid);
    void layOut();
    void placeKeys();
    void refreshCaptions();
    void press(KeyboardKey *key);
    void switchLayout(bool english);
    void confirm();

    SettingsData &m_settings;
    Memory &m_memory;
    std::function<void()> m_clickSound;
    QString m_text;
    bool m_confirmed = false;
    bool m_shift = false;
    int m_alpha = 250;
    QWidget *Panel1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBox_eng = nullptr;
    QWidget *TouchKeyboard1 = nullptr;
    QList<KeyboardKey *> m_keys;
};
