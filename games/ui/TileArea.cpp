#include "games/ui/TileArea.h"

#include <QPainter>

TileArea::TileArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel3"));
}

void TileArea::setPicture(const QImage &picture, bool stretch, bool proportional)
{
    m_picture = picture;
    m_stretch = stretch;
    m_proportional = proportional;
    update();
}

QRect TileArea::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    QSize s = m_picture.size();
    const bool larger = s.width() > width() || s.height() > height();
    if (m_proportional && (m_stretch || larger))
        s.scale(size(), Qt::KeepAspectRatio);
    else if (m_stretch)
        s = size();
    return {(width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height()};
}

void TileArea::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), m_picture);
}

void TileArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}
