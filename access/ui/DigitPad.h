#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

/// The on-screen digit pad for touch screens (TAForm8): a masked field and twelve large
/// buttons, digits 1..9 in three rows, 0, OK (Enter) and Cancel (Esc).
class DigitPad : public QDialog
{
    Q_OBJECT
public:
    // opacityPercent: the on-screen keyboard's opacity; click: the sound of each press.
    explicit DigitPad(int opacityPercent, std::function<void()> click = {}, QWidget *parent = nullptr);
    QLineEdit *field() const { return m_field; }
    QPushButton *button(const QString &text) const;
    void pressDigit(int digit);
    // The digits entered, or nothing when cancelled.
    std::optional<QString> typedPassword() const;
    static double windowOpacityFor(int opacityPercent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_field = nullptr;
    std::function<void()> m_click;
    QList<QPushButton *> m_buttons;
};
