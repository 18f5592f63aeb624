// The key lockdown, the console-switch keys and the hidden docks on a private X server
// of the test's own: on the shared test display another test's window could take the
// focus, and the keyboard map is the whole display's. Keys are sent with xdotool to a
// window of the test that has the focus, as the kiosk would.
#include "platform/LockdownConsoleKeys.h"
#include "platform/LockdownDocks.h"
#include "platform/LockdownKeys.h"
#include "support/PrivateDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QThread>

// Xlib's macros (None, Bool, Status, ...) break GoogleTest's headers: GoogleTest first.
// clang-format off
#include <gtest/gtest.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

namespace {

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
    // The key actions of the core keyboard's map by type, as the server holds them.
    QMap<int, int> keyActions()
    {
        QMap<int, int> count;
        XkbDescPtr xkb =
            XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask | XkbKeyActionsMask, XkbUseCoreKbd);
        if (!xkb)
            return count;
        for (int key = xkb->min_key_code; key <= xkb->max_key_code; ++key)
            for (int i = 0; XkbKeyHasActions(xkb, key) && i < XkbKeyNumActions(xkb, key); ++i)
                ++count[XkbKeyActionsPtr(xkb, key)[i].type];
        XkbFreeKeyboard(xkb, 0, True);
        return count;
    }
    void setKeyboardOptions(const QString &options)
    {
        QProcess setxkbmap;
        setxkbmap.start(QStringLiteral("setxkbmap"),
                        {QStringLiteral("-display"), QString::fromLatin1(s_display->name()),
                         QStringLiteral("-option"), QString(), QStringLiteral("-option"), options});
        ASSERT_TRUE(setxkbmap.waitForFinished(10000) && setxkbmap.exitCode() == 0)
            << "setxkbmap failed: " << setxkbmap.readAllStandardError().toStdString();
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
    platform::LockdownKeys keys;
    QSet<unsigned long> swallowed;
    QObject::connect(&keys, &platform::LockdownKeys::swallowed,
                     [&swallowed](unsigned long sym) { swallowed.insert(sym); });
    ASSERT_TRUE(keys.start());
    EXPECT_EQ(keys.failedGrabs(), 0);

    const QStringList locked = {QStringLiteral("alt+Tab"),    QStringLiteral("alt+space"),
                                QStringLiteral("alt+Escape"), QStringLiteral("ctrl+Escape"),
                                QStringLiteral("alt+F4"),     QStringLiteral("super"),
                                QStringLiteral("Super_R")};
    EXPECT_EQ(send(locked), QList<KeySym>{});
    // Num Lock on: the same combinations are still swallowed.
    EXPECT_EQ(
        send(QStringList{QStringLiteral("Num_Lock")} + locked + QStringList{QStringLiteral("Num_Lock")}),
        QList<KeySym>{});
    EXPECT_EQ(send({QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("F4"),
                    QStringLiteral("space")}),
              (QList<KeySym>{XK_Escape, XK_Tab, XK_F4, XK_space}));
    QCoreApplication::processEvents();
    EXPECT_EQ(swallowed, (QSet<unsigned long>{XK_Tab, XK_space, XK_Escape, XK_F4, XK_Super_L, XK_Super_R}));

    // Undone: the combinations reach the window again.
    keys.stop();
    EXPECT_EQ(send({QStringLiteral("alt+Tab"), QStringLiteral("ctrl+Escape")}),
              (QList<KeySym>{XK_Tab, XK_Escape}));
}

TEST_F(LockdownTest, AGrabAnotherProgramHoldsIsReported)
{
    platform::LockdownKeys first;
    ASSERT_TRUE(first.start());
    platform::LockdownKeys second;
    QStringList refused;
    QObject::connect(&second, &platform::LockdownKeys::grabRefused,
                     [&refused](const QString &combination) { refused.append(combination); });
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.failedGrabs(), 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(refused,
              (QStringList{QStringLiteral("Super_L"), QStringLiteral("Super_R"), QStringLiteral("Alt+Tab"),
                           QStringLiteral("Alt+space"), QStringLiteral("Alt+Escape"),
                           QStringLiteral("Ctrl+Escape"), QStringLiteral("Alt+F4")}));
}

TEST_F(LockdownTest, ConsoleSwitchAndServerStopKeysAreOffWhileTheLockdownRuns)
{
    // Ctrl+Alt+Backspace stops the server, as desktops often configure it; the
    // Ctrl+Alt+KP_Divide and KP_Multiply grab breakers too.
    setKeyboardOptions(QStringLiteral("terminate:ctrl_alt_bksp,grab:break_actions"));
    const QMap<int, int> before = keyActions();
    ASSERT_GE(before.value(XkbSA_SwitchScreen), 12) << "Ctrl+Alt+F1..F12";
    ASSERT_EQ(before.value(XkbSA_Terminate), 1);
    ASSERT_GE(before.value(XkbSA_XFree86Private), 1);
    const int serverActions =
        before.value(XkbSA_SwitchScreen) + before.value(XkbSA_Terminate) + before.value(XkbSA_XFree86Private);
    EXPECT_EQ(platform::LockdownConsoleKeys::countServerActions(m_display), serverActions);

    auto serverActionsNow = [this] {
        const QMap<int, int> now = keyActions();
        return now.value(XkbSA_SwitchScreen) + now.value(XkbSA_Terminate) + now.value(XkbSA_XFree86Private);
    };
    {
        platform::LockdownKeys keys;
        ASSERT_TRUE(keys.start());
        EXPECT_EQ(keys.consoleKeysOff(), serverActions);
        EXPECT_EQ(serverActionsNow(), 0);
        const QMap<int, int> during = keyActions();
        EXPECT_EQ(during.value(XkbSA_SetMods), before.value(XkbSA_SetMods)); // the other keys keep theirs

        // Another program loads a keyboard map: its server actions go too.
        setKeyboardOptions(QStringLiteral("terminate:ctrl_alt_bksp"));
        QElapsedTimer waited;
        waited.start();
        while (serverActionsNow() != 0 && waited.elapsed() < 3000)
            QThread::msleep(50);
        EXPECT_EQ(serverActionsNow(), 0);
        setKeyboardOptions(QStringLiteral("terminate:ctrl_alt_bksp,grab:break_actions"));
        QThread::msleep(500);
        EXPECT_EQ(serverActionsNow(), 0);
    } // the end of the lockdown puts them back
    EXPECT_EQ(keyActions(), before);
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
