#pragma once

#include <QString>
#include <optional>

/// The three ways a person at the kiosk enters a staff password. The window answers
/// with its dialogs; tests answer from a script. Each returns what was entered, or
/// nothing when the entry was cancelled.
class PasswordQuestions
{
public:
    virtual ~PasswordQuestions() = default;
    // The skinned password dialog (PasswordDialog1).
    virtual std::optional<QString> askPasswordDialog() = 0;
    // The on-screen digit pad (TAForm8) of touch-screen kiosks.
    virtual std::optional<QString> askDigitPad() = 0;
    // The card dialog in staff-card mode: the code of the staff card read or typed.
    virtual std::optional<QString> askStaffCard() = 0;
    // True once the program is being stopped: a loop that cannot be cancelled ends.
    virtual bool stopRequested() const { return false; }
};
