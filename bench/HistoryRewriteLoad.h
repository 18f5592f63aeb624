#pragma once

#include "cashdesk/HistoryStore.h"

#include <QObject>
#include <QTimer>

/// Keeps the order history's background rewrite busy, as a busy hall's payments do: a
/// 100,000-order history on the disk, and one more order journalled every `intervalMs`
/// on the calling (user-interface) thread, so that Istr.v17 is rewritten again and again.
class HistoryRewriteLoad
{
public:
    explicit HistoryRewriteLoad(const QString &folder)
    {
        for (int i = 1; i <= 100000; ++i)
            m_history.orders.append(order(i));
        m_history.invoiceCounter = 100000;
        const QString path = folder + QStringLiteral("/Istr.v17");
        HistoryStore::writeWhole(path, m_history);
        History loaded;
        m_store.load(path, loaded);
        m_history = loaded;
        m_store.setStored(m_history);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_history.orders.append(order(++m_history.invoiceCounter));
            m_store.commit(m_history);
        });
    }
    void start(int intervalMs) { m_timer.start(intervalMs); }
    void stop()
    {
        m_timer.stop();
        m_store.finishRewrites(std::chrono::seconds(60));
    }
    int rewrites() const { return m_store.rewritesDone(); }

private:
    static Order order(int i)
    {
        Order o;
        o.NChet = i;
        o.DT_Opl = 46000.5 - 170.0 + i / 600.0;
        o.Stoim = o.StoimItg = o.Nalich = 50 + 10 * (i % 20);
        if (i % 4 == 0) {
            o.Kod = QString::number(10000000 + i);
            o.FIO = QStringLiteral("Смирнов Алексей Петрович");
        }
        o.Naim_Adm = QStringLiteral("Администратор");
        OrderLine line;
        line.DT_Zap = o.DT_Opl;
        line.NameIgri = QStringLiteral("Racing Pro %1").arg(i % 5);
        line.VremIgr = 600;
        line.Stoim = o.Stoim;
        o.PLKIgri.append(line);
        return o;
    }

    History m_history;
    HistoryStore m_store;
    QTimer m_timer;
};
