#pragma once

#include <QList>

namespace platform {

/// The desktop's docks and panels (the taskbar and its start button): every top-level
/// window of the type _NET_WM_WINDOW_TYPE_DOCK, unmapped by hide() and mapped again by
/// show(). Errors are ignored: a dock that vanished is skipped.
class LockdownDocks
{
public:
    LockdownDocks() = default;
    ~LockdownDocks();
    LockdownDocks(const LockdownDocks &) = delete;
    LockdownDocks &operator=(const LockdownDocks &) = delete;

    // Hides the docks mapped now; returns how many were hidden (0 without a display).
    int hide();
    // Shows the docks hide() hid.
    void show();
    bool hidden() const { return !m_hidden.isEmpty(); }

private:
    QList<unsigned long> m_hidden; // X window ids
};

} // namespace platform
