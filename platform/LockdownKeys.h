#pragma once

#include <QObject>
#include <atomic>
#include <thread>

namespace platform {

/// The key lockdown (the low-level keyboard hook): grabs on the root window of the X
/// display that swallow the Super keys, Alt+Tab, Alt+Esc, Ctrl+Esc and Alt+F4, with every
/// combination of Caps Lock and Num Lock, so that neither a window manager nor any other
/// program acts on them. Plain Escape and Tab are not grabbed. Its own X connection and
/// thread read and drop the grabbed presses.
class LockdownKeys : public QObject
{
    Q_OBJECT
public:
    explicit LockdownKeys(QObject *parent = nullptr);
    ~LockdownKeys() override;

    // False without an X display. A combination another program holds is left out and
    // counted by failedGrabs().
    bool start();
    void stop();
    bool running() const { return m_thread.joinable(); }
    int failedGrabs() const { return m_failedGrabs; }

Q_SIGNALS:
    void swallowed(unsigned long keysym); // a grabbed press was dropped

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_failedGrabs{0};
};

} // namespace platform
