#include "games/ui/TileVideo.h"

#include <QMouseEvent>
#include <QPalette>

TileVideo::TileVideo(int slot, QWidget *parent) : QWidget(parent), m_slot(slot)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

void TileVideo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refit();
}

void TileVideo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(m_slot);
}

void TileVideo::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked(m_slot);
}
