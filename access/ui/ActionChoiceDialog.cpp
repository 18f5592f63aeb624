#include "ActionChoiceDialog.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

using actionchoice::Result;

namespace {

constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 120;
constexpr int kButtonPadding = 6;

// The caption broken into lines at spaces so that each fits the button (a push button
// does not wrap its text by itself); a single word longer than the width stays whole.
QString wrapped(const QString &caption, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= width)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ActionChoiceDialog::ActionChoiceDialog(actionchoice::Layout layout, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TAForm18"));
    setWindowTitle(Msg(msg::ChooseAction).left(50));
    setFixedWidth(layout.width);
    // Large buttons whatever the skin's button height.
    setStyleSheet(QStringLiteral("QPushButton { min-height: %1px; padding: 4px %2px; }")
                      .arg(kButtonHeight)
                      .arg(kButtonPadding));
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
        auto *button = new QPushButton;
        button->setObjectName(QLatin1String(b.name));
        button->setText(wrapped(Msg(b.line), button->fontMetrics(), kButtonWidth - 2 * kButtonPadding - 8));
        button->setMinimumSize(kButtonWidth, kButtonHeight);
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
