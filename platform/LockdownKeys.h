#pragma once

#include "platform/XEventThread.h"

#include <QObject>
#include <QString>
#include <atomic>

namespace platform {

/// The key lockdown (the low-level keyboard hook): grabs on the root window of the X
/// display that swallow the Super keys, Alt+Tab, Alt+Space, Alt+Esc, Ctrl+Esc and Alt+F4, with every
/// combination of Caps Lock and Num Lock, so that neither a window manager nor any other
/// program acts on them. Plain Escape and Tab are not grabbed. While it runs, the keys
/// the X server acts on by itself (Ctrl+Alt+F1..F12, Ctrl+Alt+Backspace) are switched
/// off in the keyboard map (LockdownConsoleKeys) and put back by stop(). Its own X
/// connection and thread read and drop the grabbed presses.
class LockdownKeys : public QObject
{
    Q_OBJECT
public:
    explicit LockdownKeys(QObject *parent = nullptr);
    ~LockdownKeys() override;

    // False without an X display. A combination another program holds is left out,
    // counted by failedGrabs(), written as a warning and reported by grabRefused().
    bool start();
    void stop();
    bool running() const { return m_connection.running(); }
    int failedGrabs() const { return m_failedGrabs; }
    // Key actions switched off at start (-1: the server has no keyboard extension).
    int consoleKeysOff() const { return m_consoleKeysOff; }

Q_SIGNALS:
    void swallowed(unsigned long keysym);         // a grabbed press was dropped
    void grabRefused(const QString &combination); // e.g. "Alt+Tab"

private:
    XEventThread m_connection;
    std::atomic<int> m_failedGrabs{0};
    std::atomic<int> m_consoleKeysOff{0};
};

} // namespace platform
