#pragma once

#include "access/PasswordQuestions.h"

#include <functional>

class QWidget;

/// The password entry ways as the window's dialogs: the password dialog, the digit pad
/// and, through the function the window gives, the card dialog in staff-card mode.
class WidgetPasswordQuestions : public PasswordQuestions
{
public:
    using StaffCard = std::function<std::optional<QString>()>;
    // opacityPercent: read at each showing of the digit pad; click: its key sound.
    WidgetPasswordQuestions(QWidget *parent, std::function<int()> opacityPercent,
                            std::function<void()> click);

    // Without a staff-card function the password dialog stands in for the card dialog.
    void setStaffCard(StaffCard staffCard) { m_staffCard = std::move(staffCard); }
    void setStopRequested() { m_stopRequested = true; }

    std::optional<QString> askPasswordDialog() override;
    std::optional<QString> askDigitPad() override;
    std::optional<QString> askStaffCard() override;
    bool stopRequested() const override { return m_stopRequested; }

private:
    QWidget *m_parent;
    std::function<int()> m_opacityPercent;
    std::function<void()> m_click;
    StaffCard m_staffCard;
    bool m_stopRequested = false;
};
