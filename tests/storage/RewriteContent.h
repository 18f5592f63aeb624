#pragma once

#include "storage/PlainImage.h"

// Two distinct plain images of a few hundred kilobytes, as a busy hall's files are.
inline QByteArray rewriteContent(int which)
{
    plain::Writer w;
    w.tag();
    for (int i = 0; i < 6000; ++i) {
        w.int32(i * (which + 1));
        w.text(QStringLiteral("Заказ %1 игра %2 клиент %3").arg(i).arg(which ? "Гонки" : "Space").arg(i % 97),
               149);
        w.dbl(45000.0 + i / 1440.0);
    }
    w.trailer();
    return w.take();
}
