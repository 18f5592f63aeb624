// The key lockdown and the hidden docks on a private X server of the test's own (Xvfb,
// installed by scripts/install-deps.sh; the test fails without it): on the shared test
// display another test's window could take the focus. Keys are sent with xdotool to a
// window of the test that has the focus, as the kiosk would.
#include "platform/LockdownDocks.h"
#include "platform/LockdownKeys.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QThread>

// Xlib's macros (None, Bool, Status, ...) break GoogleTest's headers: GoogleTest first.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

namespace {

// One Xvfb for the whole suite; "-displayfd 1" makes it choose a free display number
// and print it once it accepts connections.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("800x600x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_name = ":" + number;
    }
    ~PrivateDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QByteArray name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};

class LockdownTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_display = new PrivateDisplay; }
    static void TearDownTestSuite()
    {
        delete s_display;
        s_display = nullptr;
    }
    void SetUp() override
    {
        const QByteArray display = s_display->name();
        ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start: run scripts/install-deps.sh";
        qputenv("DISPLAY", display);
        m_display = XOpenDisplay(display.constData());
        ASSERT_NE(m_display, nullptr);
        m_kiosk = makeWindow(false);
        XSelectInput(m_display, m_kiosk, KeyPressMask);
        XMapRaised(m_display, m_kiosk);
        XSync(m_display, False);
        QThread::msleep(50);
        XSetInputFocus(m_display, m_kiosk, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    void TearDown() override
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Window makeWindow(bool dock)
    {
        const Window w =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 10, 10, 200, 100, 0, 0, 0);
        if (dock) {
            const Atom type = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
            const Atom dockType = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE_DOCK", False);
            XChangeProperty(m_display, w, type, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(&dockType), 1);
        }
        return w;
    }
    // Sends the keys and returns the keysyms of the presses that reached the window,
    // without the modifier keys themselves.
    QList<KeySym> send(const QStringList &keys)
    {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
        EXPECT_TRUE(xdotool.waitForFinished(10000) && xdotool.exitCode() == 0) << "xdotool failed";
        QThread::msleep(150);
        XSync(m_display, False);
        QList<KeySym> received;
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != KeyPress)
                continue;
            const KeySym sym = XLookupKeysym(&event.xkey, 0);
            if (!IsModifierKey(sym))
                received.append(sym);
        }
        return received;
    }
    int mapState(Window w)
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(m_display, w, &attributes);
        return attributes.map_state;
    }

    static inline PrivateDisplay *s_display = nullptr;
    Display *m_display = nullptr;
    Window m_kiosk = 0;
};

TEST_F(LockdownTest, SwallowedKeysNeverArriveWhileEscapeAndTabDo)
{
    int argc = 1;
    char name[] = "LockdownTest";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    platform::LockdownKeys keys;
    QSet<unsigned long> swallowed;
    QObject::connect(&keys, &platform::LockdownKeys::swallowed,
                     [&swallowed](unsigned long sym) { swallowed.insert(sym); });
    ASSERT_TRUE(keys.start());
    EXPECT_EQ(keys.failedGrabs(), 0);

    const QStringList locked = {QStringLiteral("alt+Tab"),     QStringLiteral("alt+Escape"),
                                QStringLiteral("ctrl+Escape"), QStringLiteral("alt+F4"),
                                QStringLiteral("super"),       QStringLiteral("Super_R")};
    EXPECT_EQ(send(locked), QList<KeySym>{});
    // Num Lock on: the same combinations are still swallowed.
    EXPECT_EQ(
        send(QStringList{QStringLiteral("Num_Lock")} + locked + QStringList{QStringLiteral("Num_Lock")}),
        QList<KeySym>{});
    EXPECT_EQ(send({QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("F4")}),
              (QList<KeySym>{XK_Escape, XK_Tab, XK_F4}));
    QCoreApplication::processEvents();
    EXPECT_EQ(swallowed, (QSet<unsigned long>{XK_Tab, XK_Escape, XK_F4, XK_Super_L, XK_Super_R}));

    // Undone: the combinations reach the window again.
    keys.stop();
    EXPECT_EQ(send({QStringLiteral("alt+Tab"), QStringLiteral("ctrl+Escape")}),
              (QList<KeySym>{XK_Tab, XK_Escape}));
}

TEST_F(LockdownTest, DocksAreHiddenAndShownAgain)
{
    const Window dock = makeWindow(true);
    XMapWindow(m_display, dock);
    XSync(m_display, False);
    ASSERT_EQ(mapState(dock), IsViewable);
    {
        platform::LockdownDocks docks;
        EXPECT_EQ(docks.hide(), 1);
        XSync(m_display, False);
        EXPECT_EQ(mapState(dock), IsUnmapped);
        EXPECT_EQ(mapState(m_kiosk), IsViewable); // only docks
        docks.show();
        XSync(m_display, False);
        EXPECT_EQ(mapState(dock), IsViewable);
        EXPECT_EQ(docks.hide(), 1);
    } // the end of the lockdown shows them again
    XSync(m_display, False);
    EXPECT_EQ(mapState(dock), IsViewable);
    XDestroyWindow(m_display, dock);
}

} // namespace
