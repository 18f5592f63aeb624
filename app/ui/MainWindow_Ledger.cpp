// The order ledger on the cash page: how many of this kiosk's orders wait to be sent to
// the hall's server (shown in server mode while the hall has a ledger).
#include "MainWindow.h"
#include "app/HallLedger.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int kRefreshMs = 1000;
}

void MainWindow::buildLedgerStatus()
{
    // Under the cash-desk buttons of the cash page.
    auto *page = findChild<QWidget *>(QStringLiteral("TabSheet_Zakr_Kass"));
    auto *close = page ? page->findChild<QPushButton *>(QStringLiteral("Zakrit_Kassa")) : nullptr;
    QBoxLayout *column = nullptr;
    if (close && page->layout())
        for (int i = 0; i < page->layout()->count() && !column; ++i)
            if (auto *l = qobject_cast<QBoxLayout *>(page->layout()->itemAt(i)->layout());
                l && l->indexOf(close) >= 0)
                column = l;
    if (!column)
        return;
    m_ordersWaiting = new QLabel;
    m_ordersWaiting->setObjectName(QStringLiteral("Label_OrdersWaiting"));
    m_ordersWaiting->setWordWrap(true);
    m_ordersWaiting->hide();
    column->insertWidget(column->count() - 1, m_ordersWaiting); // above the closing stretch
    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer_OrdersWaiting"));
    connect(timer, &QTimer::timeout, this, &MainWindow::refreshLedgerStatus);
    timer->start(kRefreshMs);
    refreshLedgerStatus();
}

void MainWindow::refreshLedgerStatus()
{
    const HallLedger *ledger = m_hall->ledger();
    m_ordersWaiting->setVisible(ledger != nullptr);
    if (ledger)
        m_ordersWaiting->setText(Msg(msg::OrdersWaiting) + QLatin1Char(' ') +
                                 QString::number(ledger->waitingOrders()));
}
