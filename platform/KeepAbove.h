#pragma once

#include "platform/XEventThread.h"

#include <QObject>

namespace platform {

/// Whether a window manager runs on the X display ($DISPLAY) that follows the desktop
/// window standard: the root window's _NET_SUPPORTING_WM_CHECK names a window that
/// names itself. Such a manager covers the screen with a window asking for
/// _NET_WM_STATE_FULLSCREEN and keeps one asking for _NET_WM_STATE_ABOVE above the
/// others; without one the program must do both itself. False without a display.
bool windowManagerRuns();

/// Keeps a top-level window of this process above the other programs' windows on an X
/// display without a window manager (where nobody honours "stay on top"): whenever
/// another program's window is mapped or raised over it, the window and then this
/// process's other windows (its dialogs, in their order) are raised again. Its own X
/// connection and thread watch the root window.
class KeepAbove : public QObject
{
    Q_OBJECT
public:
    explicit KeepAbove(QObject *parent = nullptr);
    ~KeepAbove() override;

    // window: the X window id (QWidget::winId()). False without an X display.
    bool start(unsigned long window);
    void stop();
    bool running() const { return m_connection.running(); }

private:
    XEventThread m_connection;
};

} // namespace platform
