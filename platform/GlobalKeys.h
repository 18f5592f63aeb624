#pragma once

#include <QList>
#include <QObject>

#include <atomic>
#include <thread>

/// Global hot keys: grabs keys on the root window of the X display, so they reach the
/// kiosk while a game has the focus. Reports each press from its own thread through a
/// queued signal.
class GlobalKeys : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned long kDelete = 0xffff; // X keysym of the Delete key (id 46)

    explicit GlobalKeys(QObject *parent = nullptr);
    ~GlobalKeys() override;

    // Grabs the keys (X keysyms) with any modifiers; false without an X display.
    bool start(const QList<unsigned long> &keysyms);
    void stop();

Q_SIGNALS:
    void pressed(unsigned long keysym);

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
