// The main window's part in staff access: the mode passwords through the window's
// dialogs, the administrator log-in and its timers, the action choice of the Home key,
// the program-close password, the administrator list of the settings page and the
// parts of the lockdown the window owns (its own key handler, autostart, power-off).
#include "MainWindow.h"
#include "access/ActionChoice.h"
#include "access/AdministratorLogin.h"
#include "access/ModePasswords.h"
#include "access/ui/ActionChoiceDialog.h"
#include "access/ui/AdministratorsPage.h"
#include "access/ui/WidgetPasswordQuestions.h"
#include "cards/CardReaderService.h"
#include "cards/ui/CardDialog.h"
#include "cashdesk/Orders.h"
#include "core/ActionCode.h"
#include "core/EventLog.h"
#include "core/Prompter.h"
#include "db/InstallSettings.h"
#include "games/GameSession.h"
#include "platform/GlobalKeys.h"
#include "platform/Lockdown.h"
#include "platform/LockdownAutostart.h"
#include "platform/PowerOff.h"
#include "platform/ShellFolders.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QTimer>

namespace {

constexpr int kPowerOffFirstMs = 10000;
constexpr int kPowerOffRetryMs = 30000;

/// The main window's own key handler of the lockdown: swallows Alt+F4 and both
/// Super keys while the function keys are switched off.
class LockdownKeyFilter : public QObject
{
public:
    LockdownKeyFilter(const SettingsData &settings, QObject *parent) : QObject(parent), m_settings(settings)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_settings.Check_OtklFunKlWin)
            return false;
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
            event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool altF4 = key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier);
        const bool super =
            key->key() == Qt::Key_Super_L || key->key() == Qt::Key_Super_R || key->key() == Qt::Key_Meta;
        return altF4 || super;
    }

private:
    const SettingsData &m_settings;
};

QTimer *makeTimer(QObject *parent, const char *name, int intervalMs, bool singleShot)
{
    auto *t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(intervalMs);
    t->setSingleShot(singleShot);
    return t;
}

} // namespace

void MainWindow::buildAccess()
{
    // The three entry ways: password dialog, digit pad and, with staff plastic cards,
    // the card dialog in staff-card mode.
    m_passwordQuestions = std::make_unique<WidgetPasswordQuestions>(
        this, [this] { return int(m_hall->settings().SpinEdit_ProzKl); },
        [this] { m_prompter->ClickSound(); });
    m_passwordQuestions->setStaffCard([this]() -> std::optional<QString> {
        configureCardReader();
        CardDialog::ReaderPoll poll;
        if (m_cardReader->usable())
            poll = [this] { return m_cardReader->poll(); };
        CardDialog dialog(CardEntry::Mode::Staff, m_hall->settings(), m_hall->settings().clients,
                          m_env.dataFolder, *m_prompter, m_hall->database(), poll, this);
        m_cardDialogOpen = true;
        dialog.exec();
        m_cardDialogOpen = false;
        if (!dialog.accepted())
            return std::nullopt;
        return dialog.enteredCode();
    });
    // The mode passwords; the service password of kiosk.ini also opens settings mode.
    const QString service =
        InstallSettings(m_env.dataFolder).get(QLatin1String(ModePasswords::kServicePasswordKey));
    m_passwords =
        std::make_unique<ModePasswords>(m_hall->settings(), *m_passwordQuestions, m_hall->log(), service);
    m_adminLogin = std::make_unique<AdministratorLogin>(m_hall->settings(), *m_passwords,
                                                        *m_passwordQuestions, m_hall->log(), *m_prompter);

    // The log-in 300 ms after entering the game window, the automatic log-out and the
    // switch-off of the attraction.
    QTimer *login = makeTimer(this, "Timer_VihodAdm", AdministratorLogin::kDelayAfterGameWindowMs, true);
    connect(login, &QTimer::timeout, this, [this] { runAdministratorLogin(false); });
    QTimer *autoLogOut = makeTimer(this, "Timer_AutVihRP", m_adminLogin->autoLogOutIntervalMs(), true);
    connect(autoLogOut, &QTimer::timeout, this, [this] { runAdministratorLogin(true); });
    QTimer *powerOff = makeTimer(this, "Timer_ViklPC", kPowerOffFirstMs, false);
    connect(powerOff, &QTimer::timeout, this, &MainWindow::powerOffTick);

    // Home in the welcome page and the game window opens the action choice.
    // The dialog opens once the key's event is done (queued).
    connect(this, &MainWindow::actionChoiceRequested, this, &MainWindow::ChooseAction, Qt::QueuedConnection);

    // The administrator list of the settings page.
    if (QGroupBox *group = qobject_cast<QGroupBox *>(m_settingsPages->group("GroupBox_Adm"))) {
        auto *admins = new AdministratorsPage(m_hall->settings().administrators, *m_prompter);
        group->layout()->addWidget(admins);
        connect(admins, &AdministratorsPage::changed, this, [this] { m_hall->markSettingsChanged(); });
        connect(this, &MainWindow::modeChanged, admins, [admins](uint8_t mode) {
            if (mode == Settings)
                admins->refresh();
        });
    }

    // The window's own key handler swallows Alt+F4 and the Super keys in the lockdown;
    // the key grabs, the task manager policy and the hidden docks (undone at the end).
    qApp->installEventFilter(new LockdownKeyFilter(m_hall->settings(), this));
    // A hot key another program holds (Delete, Ctrl+Space) is written as a warning.
    connect(m_keys, &GlobalKeys::grabFailed, this, [](unsigned long key) {
        qWarning("Kiosk hot key 0x%lx is held by another program: the kiosk does not get it", key);
    });
    // Only where the window is on the X display itself: another platform (the offscreen
    // one of the tests) would lock the keyboard of a display the kiosk does not show on.
    m_lockdown = std::make_unique<platform::Lockdown>();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_lockdown->apply({m_hall->settings().Check_OtklFunKlWin, m_hall->settings().Check_NeOtbrPanPusk});
    applyAccessSettings();
}

void MainWindow::applyAccessSettings()
{
    SettingsData &s = m_hall->settings();
    timer("Timer_AutVihRP")->setInterval(m_adminLogin->autoLogOutIntervalMs());
    // Without touch-screen operation the mouse cursor is always on; with it off the
    // cursor is hidden over the kiosk's windows.
    if (!s.CheckBox_IspSensor)
        s.CheckBox_Kursor = true;
    if (s.CheckBox_Kursor && m_cursorHidden)
        QApplication::restoreOverrideCursor();
    else if (!s.CheckBox_Kursor && !m_cursorHidden)
        QApplication::setOverrideCursor(Qt::BlankCursor);
    m_cursorHidden = !s.CheckBox_Kursor;
}

void MainWindow::startAdministratorLogin()
{
    m_adminLogin->clear();
    m_hall->orders().setAdministrator(0, QString());
    timer("Timer_AutVihRP")->stop();
    if (m_adminLogin->active(true))
        timer("Timer_VihodAdm")->start();
}

void MainWindow::runAdministratorLogin(bool writeLogOut)
{
    QTimer *autoLogOut = timer("Timer_AutVihRP");
    autoLogOut->stop();
    if (m_adminLogin->logIn(writeLogOut, m_mode == GameWindow)) {
        m_adminId = m_adminLogin->currentId();
        m_adminName = m_adminLogin->currentName();
        m_hall->orders().setAdministrator(m_adminId, m_adminName);
        updateTitle();
    }
    if (m_adminLogin->autoLogOutArmed() && !m_stopped)
        autoLogOut->start(m_adminLogin->autoLogOutIntervalMs());
    activateWindow();
}

void MainWindow::ChooseAction()
{
    const SettingsData &s = m_hall->settings();
    const bool logInOn = s.Panel_IspDanAdm && !s.administrators.isEmpty();
    ActionChoiceDialog dialog(actionchoice::layoutFor(logInOn, true), *m_prompter, this);
    dialog.exec();
    actOnChoice(int(dialog.choice()));
}

void MainWindow::actOnChoice(int result)
{
    using actionchoice::Result;
    switch (Result(result)) {
    case Result::LogOut:
        runAdministratorLogin(true);
        break;
    case Result::CloseOfDay: // the cash desk asks the close-of-day password and question 497
        Q_EMIT cashOperationRequested(QStringLiteral("Zakrit_Kassa"));
        break;
    case Result::Reports:
        m_lockdown->showDocks();
        EnterCashMode();
        break;
    case Result::Settings:
        m_lockdown->showDocks();
        EnterSettingsMode();
        break;
    case Result::SwitchOff:
        // With field 182 the cash day is closed first; its failure cancels the switch-off.
        if (m_hall->closeDayBeforePowerOff())
            timer("Timer_ViklPC")->start(kPowerOffFirstMs);
        break;
    case Result::None:
        break;
    }
}

void MainWindow::powerOffTick()
{
    // Repeats every 30 s until the computer goes off.
    timer("Timer_ViklPC")->start(kPowerOffRetryMs);
    m_hall->session().stopGames(true);
    m_hall->log().logEvent(ActionCode::ProgramEnded);
    const QString command =
        InstallSettings(m_env.dataFolder).get(QLatin1String(ModePasswords::kPowerOffCommandKey));
    platform::requestPowerOff(command);
}

void MainWindow::updateAutostartEntry()
{
    const platform::AutostartEntry entry{platform::shellFolderPath(platform::ShellFolder::Startup),
                                         QCoreApplication::applicationFilePath(), m_env.dataFolder};
    platform::updateAutostart(entry, m_hall->settings().Check_AutoZagr);
}

bool MainWindow::closeAllowed()
{
    if (m_closeWithoutPassword || m_stopped)
        return true;
    // A stop by the system while the password is asked wins over the (cancelled) entry.
    return !m_passwords->programCloseDenied() || m_closeWithoutPassword;
}

void MainWindow::closeWithoutPassword()
{
    m_closeWithoutPassword = true;
    m_passwordQuestions->setStopRequested();
    close();
}
