#pragma once

#include "platform/XEventThread.h"

#include <QList>
#include <QObject>
#include <QString>

namespace platform {

/// Global hot keys that tell their modifiers apart: grabs keys on the root window of
/// an X display with any modifiers and reports each press with whether Shift was
/// down, from its own thread through a queued signal.
class GlobalKeyChords : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned long kEscape = 0xff1b; // X keysym of Esc

    explicit GlobalKeyChords(QObject *parent = nullptr);
    ~GlobalKeyChords() override;

    // Grabs the keys (X keysyms) on the display (empty: $DISPLAY); false without it.
    bool start(const QList<unsigned long> &keysyms, const QString &displayName = QString());
    void stop();
    bool isActive() const { return m_events.running(); }

Q_SIGNALS:
    void pressed(unsigned long keysym, bool shift);

private:
    XEventThread m_events;
};

} // namespace platform
