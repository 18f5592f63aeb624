#include "WidgetPasswordQuestions.h"

#include "DigitPad.h"
#include "PasswordDialog.h"

WidgetPasswordQuestions::WidgetPasswordQuestions(QWidget *parent, std::function<int()> opacityPercent,
                                                 std::function<void()> click)
    : m_parent(parent), m_opacityPercent(std::move(opacityPercent)), m_click(std::move(click))
{
}

std::optional<QString> WidgetPasswordQuestions::askPasswordDialog()
{
    if (m_stopRequested)
        return std::nullopt;
    return PasswordDialog::ask(m_parent);
}

std::optional<QString> WidgetPasswordQuestions::askDigitPad()
{
    if (m_stopRequested)
        return std::nullopt;
    DigitPad pad(m_opacityPercent ? m_opacityPercent() : 100, m_click, m_parent);
    pad.exec();
    return pad.typedPassword();
}

std::optional<QString> WidgetPasswordQuestions::askStaffCard()
{
    if (m_stopRequested)
        return std::nullopt;
    return m_staffCard ? m_staffCard() : askPasswordDialog();
}
