#pragma once

#include "platform/XEventThread.h"

#include <QList>
#include <QObject>

/// Global hot keys: grabs keys on the root window of the X display, so they reach the
/// kiosk while a game has the focus. Reports each press from its own thread through a
/// queued signal.
class GlobalKeys : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned long kDelete = 0xffff;               // X keysym of the Delete key (id 46)
    static constexpr unsigned long kSpace = 0x20;                  // X keysym of the space bar
    static constexpr unsigned long kControl = 0x80000000;          // added to a key pressed with Ctrl
    static constexpr unsigned long kCtrlSpace = kControl | kSpace; // id 32

    explicit GlobalKeys(QObject *parent = nullptr);
    ~GlobalKeys() override;

    // Grabs the keys (X keysyms, kControl added for a key that is grabbed only with
    // Ctrl); a plain key is grabbed with any modifiers. False without an X display.
    // A key another program holds is left out and reported by grabFailed().
    bool start(const QList<unsigned long> &keys);
    void stop();

Q_SIGNALS:
    void pressed(unsigned long key); // kControl added when grabbed with Ctrl
    void grabFailed(unsigned long key);

private:
    platform::XEventThread m_events;
};
