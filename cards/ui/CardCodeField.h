#pragma once

#include <QLineEdit>
#include <functional>

/// The game window's card field (Edit_VvodDK) for keyboard-type card readers: it lies
/// outside the visible area, and while it is active any printable key pressed in its
/// window first moves the focus to it, so a reader that types the code types into it.
class CardCodeField : public QLineEdit
{
    Q_OBJECT
public:
    explicit CardCodeField(QWidget *parent = nullptr);
    ~CardCodeField() override;

    // active: whether keys are redirected now (cards on, automatic card entry on, RFID off,
    // the game window shown).
    void setActive(std::function<bool()> active) { m_active = std::move(active); }
    bool isActive() const { return m_active && m_active(); }
    // Takes the focus when active (entering the game window).
    void takeFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool()> m_active;
};
