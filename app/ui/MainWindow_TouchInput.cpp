// The main window's on-screen keyboard, amount keypad and pop-up notice.
#include "MainWindow.h"
#include "cashdesk/ui/AmountKeypad.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/ui/NoticePrompter.h"
#include "core/ui/PopupNotice.h"
#include "core/ui/TouchInput.h"

#include <QApplication>
#include <QDoubleSpinBox>

namespace {

constexpr int kGameWindowNoticeMs = 60000; // a notice stays this long in the game window
constexpr uint8_t kNoticesAsPopUp = 2;     // databaseMessages: the pop-up window

// The notice's style for each skin of the program.
PopupNotice::Style noticeStyleFor(int skinIndex)
{
    switch (skinIndex) {
    case 81: // dark
    case 85: // evening
        return PopupNotice::Style::Obsidian;
    case 82: // high contrast
        return PopupNotice::Style::Contrast;
    case 83: // sea
        return PopupNotice::Style::Blue;
    case 84: // emerald
        return PopupNotice::Style::Olive;
    default: // light
        return PopupNotice::Style::Silver;
    }
}

} // namespace

// The notice is made empty before the hall, which may have notices to give while it
// starts; the questions of the hall pass through its router.
void MainWindow::buildNotice()
{
    m_notice = new PopupNotice(this);
    m_notice->clearMessages();
    m_notice->fitTo(QRect(QPoint(0, 0), m_env.screen));
    m_noticePrompter = std::make_unique<NoticePrompter>(*m_prompter, [this](const QString &text) {
        if (!m_hall || m_hall->settings().databaseMessages != kNoticesAsPopUp)
            return false;
        showNotice(text);
        return true;
    });
    m_prompter = m_noticePrompter.get();
    // In the game window a notice stays at least a minute.
    connect(this, &MainWindow::modeChanged, m_notice, [this](uint8_t mode) {
        if (mode == GameWindow)
            m_notice->setDisplayTime(kGameWindowNoticeMs);
    });
}

void MainWindow::showNotice(const QString &text)
{
    m_notice->setStyle(noticeStyleFor(m_hall->settings().skinIndex));
    m_notice->addMessage(Msg(msg::Attention), text);
    m_prompter->ClickSound();
}

// Touched text fields open the on-screen keyboard, touched price fields the amount
// keypad: the settings pages, the card dialog, the period dialog and the close-of-day
// name. The payment dialog, the cash desk's amounts and the card code fields open
// their keypads themselves.
void MainWindow::buildTouchInput()
{
    m_touchInput = new TouchInput(m_hall->settings(), this);
    m_touchInput->addTextArea(m_settingsPages);
    m_touchInput->addTextFields({QStringLiteral("TAForm12/Edit_FIOKientDK"),
                                 QStringLiteral("TAForm12/Edit_TelKientDK"),
                                 QStringLiteral("TAForm9/TimeEdit_S"), QStringLiteral("TAForm9/TimeEdit_PO"),
                                 QStringLiteral("TAForm13/Edit1")});
    m_touchInput->addAmountFields({QStringLiteral("Calc_CenaVrem"), QStringLiteral("Calc_CenaIgri")});
    m_touchInput->excludeFields({QStringLiteral("Edit_VvodDK"), QStringLiteral("PasswordEdit_KodDK")});
    m_touchInput->setClickSound([this] { m_prompter->ClickSound(); });
    m_touchInput->setAmountHandler([this](QWidget *field) {
        auto *price = qobject_cast<QDoubleSpinBox *>(field);
        if (!price)
            return;
        double value = price->value();
        if (AmountKeypad::ask(AmountKeypad::Use::Price, value, m_hall->money(), *m_prompter,
                              m_hall->settings().SpinEdit_ProzKl, this))
            price->setValue(value);
    });
    qApp->installEventFilter(m_touchInput);
}
