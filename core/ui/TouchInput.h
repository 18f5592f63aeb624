#pragma once

#include "core/ui/ScreenKeyboard.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

struct SettingsData;
class QLineEdit;

/// Opens the on-screen keyboard when a text field is touched, and hands amount fields
/// to the amount keypad, while the hall works on a touch screen. Installed on the
/// application, so the fields of every page and dialog are reached without their
/// forms knowing. A field is chosen by its object name ("Field" or "Window/Field"),
/// or by lying inside a text area (the settings pages) or an input box.
class TouchInput : public QObject
{
    Q_OBJECT
public:
    // Opens the keypad for an amount field (a spin box or a line edit).
    using AmountHandler = std::function<void(QWidget *field)>;

    TouchInput(SettingsData &settings, QObject *parent = nullptr);

    void addTextArea(QWidget *area);
    void addTextFields(const QStringList &names);
    void addAmountFields(const QStringList &names);
    void excludeFields(const QStringList &names); // fields with a keypad of their own
    void setAmountHandler(AmountHandler handler) { m_amountHandler = std::move(handler); }
    void setClickSound(std::function<void()> sound) { m_clickSound = std::move(sound); }
    // The national layout for the interface language; chosen by the first opening
    // from the language of the settings unless set before.
    void setLanguage(int languageIndex);

    bool textKeyboardOn() const; // touch-screen operation and the on-screen keyboard
    bool keypadOn() const;       // touch-screen operation
    // Fills a visible, enabled field through the keyboard: true when it was confirmed.
    bool editWithKeyboard(QLineEdit *field);
    ScreenKeyboard::Memory &memory() { return m_memory; }

    enum class FieldKind
    {
        None,
        Text,
        Amount
    };
    FieldKind kindOf(QWidget *widget, QWidget **field = nullptr) const;

Q_SIGNALS:
    void keyboardClosed(bool confirmed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool named(const QWidget *widget, const QStringList &names) const;
    bool insideTextArea(const QWidget *widget) const;
    void open(QWidget *field, FieldKind kind);

    SettingsData &m_settings;
    ScreenKeyboard::Memory m_memory;
    QList<QPointer<QWidget>> m_areas;
    QStringList m_textNames;
    QStringList m_amountNames;
    QStringList m_excluded;
    AmountHandler m_amountHandler;
    std::function<void()> m_clickSound;
    bool m_opening = false; // a keyboard or keypad is on its way or open
    bool m_layoutChosen = false;
};
