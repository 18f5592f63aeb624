#include "ActionChoiceDialog.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

#include <QHBoxLayout>
#include <QPushButton>

using actionchoice::Result;

ActionChoiceDialog::ActionChoiceDialog(actionchoice::Layout layout, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TAForm18"));
    setWindowTitle(Msg(msg::ChooseAction).left(50));
    setFixedWidth(layout.width);
    auto *row = new QHBoxLayout(this);
    const struct
    {
        const char *name;
        int line;
        Result result;
    } buttons[] = {
        {"ButtonLabel_VihodAdm", msg::ModeLeft, Result::LogOut},
        {"ButtonLabel_Zakrit_Kassa", msg::CloseOfCashDay, Result::CloseOfDay},
        {"ButtonLabel_Otchet", msg::CashStatus, Result::Reports},
        {"ButtonLabel_Nastr", msg::SettingsModeStatus, Result::Settings},
        {"ButtonLabel_Vikl_PC", msg::SwitchAttractionOff, Result::SwitchOff},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(Msg(b.line));
        button->setObjectName(QLatin1String(b.name));
        button->setMinimumSize(150, 120);
        row->addWidget(button);
        m_buttons.append(button);
        const Result result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { choose(result); });
    }
    m_buttons[0]->setVisible(layout.logOutShown);
    m_buttons[1]->setVisible(layout.closeOfDayShown);
}

QPushButton *ActionChoiceDialog::button(Result result) const
{
    const int index = int(result) - 1;
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void ActionChoiceDialog::choose(Result result)
{
    if (result == Result::SwitchOff && !m_prompter.AskYesNo(Msg(msg::AskSwitchAttractionOff)))
        return;
    m_choice = result;
    accept();
}
