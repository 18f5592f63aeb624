// The main window's full screen: entered at start, on entering the game window and with
// Ctrl+Space; left for the cash desk and the settings and with Ctrl+Space unless a
// password or the whole lockdown keeps the visitor away from the desktop. Under a
// window manager the window asks for _NET_WM_STATE_FULLSCREEN and "above"; on a bare X
// server (nobody to honour either) it takes the screen's size itself and is kept above
// the other programs' windows while it stays on top.
#include "MainWindow.h"
#include "platform/KeepAbove.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QWindow>

namespace {

// The X window system through Qt's own platform plugin: the X measures apply only
// then (the offscreen platform of the tests has no windows on the display).
bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void MainWindow::setTopLevelFlags(Qt::WindowFlags flags)
{
    if (flags == windowFlags())
        return;
    // QWidget::setWindowFlags() would hide the window and make its X window anew, and
    // with it the native windows of the tile videos; the window's own flags change in
    // place (frameless, _NET_WM_STATE_ABOVE).
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle())
        window->setFlags(flags);
}

QRect MainWindow::screenArea() const
{
    if (const QScreen *s = screen())
        return s->geometry();
    return QRect(QPoint(0, 0), m_env.screen);
}

void MainWindow::EnterFullScreen()
{
    statusBar()->hide();
    m_panel->hide();
    const QRect area = screenArea();
    // The bounds to come back to, unless the window already fills the screen.
    if (!m_fullScreen && height() != area.height() && width() != area.width())
        m_savedBounds = geometry();
    m_fullScreen = true;
    const bool managed = onX11() && platform::windowManagerRuns();
    setTopLevelFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (!onX11() || managed) {
        showFullScreen(); // _NET_WM_STATE_FULLSCREEN
    } else {
        setGeometry(area);
        show();
    }
    updateKeepAbove();
    m_gameWindow->setFocus();
    update();
    activateWindow();
}

void MainWindow::LeaveFullScreen()
{
    setTopLevelFlags(windowFlags() & ~(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    m_fullScreen = false;
    updateKeepAbove();
    const QRect area = screenArea();
    // Never saved (the window opened full screen): three quarters of the screen.
    const QRect bounds = m_savedBounds.isValid()
                             ? m_savedBounds
                             : QRect(area.x() + area.width() / 8, area.y() + area.height() / 8,
                                     area.width() * 3 / 4, area.height() * 3 / 4);
    showNormal();
    setGeometry(bounds);
    statusBar()->show();
    m_panel->show();
    if (auto *splitter = findChild<QSplitter *>(QStringLiteral("SplitterExH2")))
        splitter->show();
    activateWindow();
}

void MainWindow::toggleFullScreen()
{
    if (!m_fullScreen) {
        EnterFullScreen();
        return;
    }
    // A visitor must not reach the desktop: full screen stays while a cash or settings
    // password guards the hall, or while both key and taskbar lockdowns are on.
    const SettingsData &s = m_hall->settings();
    const bool cashPassword = s.CheckBox_ParolZ && !s.PasEdit_ParolZ.isEmpty();
    const bool settingsPassword = s.CheckBox_ParolN && !s.PasEdit_ParolN.isEmpty();
    if (cashPassword || settingsPassword || (s.Check_OtklFunKlWin && s.Check_NeOtbrPanPusk))
        return;
    LeaveFullScreen();
}

void MainWindow::setStayOnTop(bool on)
{
    setTopLevelFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                        : windowFlags() & ~Qt::WindowStaysOnTopHint);
    show();
    updateKeepAbove();
}

void MainWindow::updateKeepAbove()
{
    if (!m_keepAbove)
        m_keepAbove = new platform::KeepAbove(this);
    const bool wanted = m_fullScreen && (windowFlags() & Qt::WindowStaysOnTopHint) && onX11() &&
                        isVisible() && !platform::windowManagerRuns();
    if (wanted && !m_keepAbove->running())
        m_keepAbove->start(winId());
    else if (!wanted)
        m_keepAbove->stop();
}
