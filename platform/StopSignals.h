#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

/// Turns SIGTERM, SIGHUP and SIGINT (a system shutdown, a service manager, Ctrl+C)
/// into a Qt signal on the main thread, so the program runs its normal stop order.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

Q_SIGNALS:
    void stopRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
