// The main window's full screen on a private X server of the test's own, with and
// without a window manager (openbox): the window covers the screen, stays above other
// programs' windows, and Ctrl+Space (sent with xdotool, reaching the kiosk through its
// grab on the root window) keeps full screen while a settings password is set and
// otherwise goes back to the remembered bounds. The whole lockdown comes and goes with
// the window there too.
#include "app/ui/MainWindow.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "platform/LockdownConsoleKeys.h"
#include "storage/SettingsFile.h"
#include "support/PrivateDisplay.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// Xlib's macros (None, Bool, Status, ...) break GoogleTest's headers: GoogleTest first.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace {

// The X server and the application on it, made before the first test: Qt's platform
// is the X one here, not the offscreen one of the other window tests.
class XDisplayEnvironment : public ::testing::Environment
{
public:
    static inline PrivateDisplay *display = nullptr;

    void SetUp() override
    {
        display = new PrivateDisplay("1024x768x24");
        ASSERT_FALSE(display->name().isEmpty()) << "Xvfb did not start: run scripts/install-deps.sh";
        qputenv("DISPLAY", display->name());
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_app = new QApplication(m_argc, m_argv);
    }
    void TearDown() override
    {
        delete m_app;
        delete display;
    }

private:
    int m_argc = 1;
    char m_name[8] = "kiosk";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};
const auto *const g_env = ::testing::AddGlobalTestEnvironment(new XDisplayEnvironment);

class FullScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        m_x = XOpenDisplay(XDisplayEnvironment::display->name().constData());
        ASSERT_NE(m_x, nullptr);
        m_clock.set(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
        m_settings.CheckBox_PokPriv = false;
        m_settings.Check_AutRasVesEkran = true; // opens full screen in the game window
        m_settings.CheckBox_ParolN = true;
        m_settings.PasEdit_ParolN = QStringLiteral("12");
    }
    void TearDown() override
    {
        if (m_window)
            m_window->closeWithoutPassword();
        m_window.reset();
        for (Window w : m_others)
            XDestroyWindow(m_x, w);
        if (m_x)
            XCloseDisplay(m_x);
    }
    MainWindow &open()
    {
        EXPECT_EQ(saveSettingsFile(m_dir.filePath(QStringLiteral("Posl.v17")), m_settings),
                  recordfile::WriteStatus::Ok);
        KioskEnvironment env{m_dir.path(), m_dir.filePath(QStringLiteral("kiosk.ini")), QSize(1024, 768)};
        m_window = std::make_unique<MainWindow>(env, m_clock, m_log, &m_prompter);
        m_window->setGeometry(kWindowed);
        m_window->show();
        m_firstXid = xid(*m_window);
        return *m_window;
    }
    // The X window now (QWidget::winId() would keep the first one were it made anew).
    static Window xid(QWidget &w) { return Window(w.windowHandle()->winId()); }
    // The window's place on the screen as the X server has it.
    QRect placeOnScreen(QWidget &w)
    {
        XSync(m_x, False);
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_x, xid(w), &a))
            return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(m_x, xid(w), DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
        return QRect(x, y, a.width, a.height);
    }
    ::testing::AssertionResult waitForPlace(QWidget &w, const QRect &place)
    {
        if (QTest::qWaitFor([&] { return placeOnScreen(w) == place; }, 5000))
            return ::testing::AssertionSuccess();
        const QRect p = placeOnScreen(w);
        return ::testing::AssertionFailure()
               << "the window is at " << p.x() << "," << p.y() << " " << p.width() << "x" << p.height();
    }
    // The top-level window the X server shows on top (a manager's frame holds the client;
    // the manager's own small and off-screen windows are left out).
    Window topWindow()
    {
        XSync(m_x, False);
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        Window top = 0;
        XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(m_x, children[i], &a) && a.map_state == IsViewable && a.width > 1 &&
                a.height > 1 && a.x + a.width > 0 && a.y + a.height > 0)
                top = children[i];
        }
        if (children)
            XFree(children);
        return top;
    }
    // Whether the top-level window shown on top holds the widget's window.
    bool onTop(QWidget &w)
    {
        const Window top = topWindow();
        for (Window inner = xid(w); inner;) {
            if (inner == top)
                return true;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_x, inner, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            inner = parent == root ? 0 : parent;
        }
        return false;
    }
    // Another program's window, mapped over the kiosk.
    Window mapOtherWindow()
    {
        const Window w = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 50, 50, 300, 200, 0, 0, 0);
        m_others.append(w);
        XMapRaised(m_x, w);
        XSync(m_x, False);
        return w;
    }
    QList<Atom> netWmState(QWidget &w)
    {
        QList<Atom> states;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        XSync(m_x, False);
        if (XGetWindowProperty(m_x, xid(w), XInternAtom(m_x, "_NET_WM_STATE", False), 0, 32, False, XA_ATOM,
                               &type, &format, &count, &after, &data) == Success &&
            data) {
            for (unsigned long i = 0; i < count; ++i)
                states.append(reinterpret_cast<Atom *>(data)[i]);
            XFree(data);
        }
        return states;
    }
    bool hasState(QWidget &w, const char *state)
    {
        return netWmState(w).contains(XInternAtom(m_x, state, False));
    }
    void pressCtrlSpace()
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+space")});
        ASSERT_TRUE(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0) << "xdotool failed";
        QTest::qWait(300); // the grab's thread hands the press to the window
    }

    static constexpr QRect kWindowed{100, 80, 760, 620}; // above the window's smallest size
    const QRect m_screen{0, 0, 1024, 768};
    QTemporaryDir m_dir;
    Display *m_x = nullptr;
    Window m_firstXid = 0;
    QList<Window> m_others;
    SettingsData m_settings;
    ManualClock m_clock;
    RecordingEventLog m_log;
    ScriptedPrompter m_prompter;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(FullScreenTest, WithoutAWindowManagerTheWindowTakesTheScreenAndStaysAbove)
{
    MainWindow &w = open();
    ASSERT_EQ(w.mode(), MainWindow::GameWindow);
    ASSERT_TRUE(waitForPlace(w, m_screen)) << "the window covers the screen";
    EXPECT_TRUE(w.fullScreen());
    EXPECT_FALSE(w.statusBar()->isVisible());

    // Another program's window comes up: the kiosk is raised over it.
    mapOtherWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return onTop(w); }, 3000));

    // A settings password keeps full screen.
    pressCtrlSpace();
    EXPECT_TRUE(w.fullScreen());
    EXPECT_EQ(placeOnScreen(w), m_screen);

    // Without one Ctrl+Space gives the remembered bounds back, and the window is no
    // longer kept above.
    w.settings().CheckBox_ParolN = false;
    pressCtrlSpace();
    EXPECT_FALSE(w.fullScreen());
    EXPECT_TRUE(waitForPlace(w, kWindowed)) << "remembered bounds";
    EXPECT_TRUE(w.statusBar()->isVisible());
    mapOtherWindow();
    QTest::qWait(300);
    EXPECT_FALSE(onTop(w));

    // And again full screen.
    pressCtrlSpace();
    EXPECT_TRUE(w.fullScreen());
    EXPECT_TRUE(waitForPlace(w, m_screen));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onTop(w); }, 3000));
    // The same X window throughout (the tile videos draw into its native children).
    EXPECT_EQ(xid(w), m_firstXid);
}

TEST_F(FullScreenTest, TheWholeLockdownComesWithTheWindowAndGoesWithIt)
{
    m_settings.Check_OtklFunKlWin = true;
    m_settings.Check_NeOtbrPanPusk = true;
    m_settings.CheckBox_ParolN = false; // only the two lockdowns keep full screen
    auto switchActions = [this] { return platform::LockdownConsoleKeys::countServerActions(m_x); };
    const int before = switchActions();
    ASSERT_GT(before, 0);
    // A panel of the desktop.
    const Window dock = mapOtherWindow();
    const Atom dockType = XInternAtom(m_x, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(m_x, dock, XInternAtom(m_x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&dockType), 1);
    XSync(m_x, False);
    auto dockShown = [this, dock] {
        XWindowAttributes a;
        return XGetWindowAttributes(m_x, dock, &a) && a.map_state == IsViewable;
    };

    MainWindow &w = open();
    ASSERT_TRUE(waitForPlace(w, m_screen));
    EXPECT_EQ(switchActions(), 0);
    EXPECT_FALSE(dockShown());
    pressCtrlSpace();
    EXPECT_TRUE(w.fullScreen()) << "both lockdowns keep full screen";
    w.closeWithoutPassword();
    m_window.reset();
    EXPECT_EQ(switchActions(), before);
    EXPECT_TRUE(dockShown());
}

TEST_F(FullScreenTest, UnderAWindowManagerTheWindowAsksForFullScreen)
{
    ASSERT_TRUE(XDisplayEnvironment::display->startWindowManager()) << "openbox did not start";
    MainWindow &w = open();
    ASSERT_TRUE(waitForPlace(w, m_screen)) << "the window covers the screen";
    EXPECT_TRUE(hasState(w, "_NET_WM_STATE_FULLSCREEN"));
    EXPECT_TRUE(hasState(w, "_NET_WM_STATE_ABOVE"));
    mapOtherWindow();
    QTest::qWait(300);
    EXPECT_TRUE(onTop(w)) << "the manager keeps it above";

    pressCtrlSpace();
    EXPECT_TRUE(w.fullScreen());
    EXPECT_TRUE(hasState(w, "_NET_WM_STATE_FULLSCREEN"));

    w.settings().CheckBox_ParolN = false;
    pressCtrlSpace();
    EXPECT_FALSE(w.fullScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hasState(w, "_NET_WM_STATE_FULLSCREEN"); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return placeOnScreen(w).size() == kWindowed.size(); }, 3000))
        << "remembered bounds";

    // Entering the cash desk leaves full screen too.
    pressCtrlSpace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hasState(w, "_NET_WM_STATE_FULLSCREEN"); }, 3000));
    w.EnterCashMode();
    EXPECT_FALSE(w.fullScreen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hasState(w, "_NET_WM_STATE_FULLSCREEN"); }, 3000));
    EXPECT_EQ(xid(w), m_firstXid);
    XDisplayEnvironment::display->stopWindowManager();
}

} // namespace
