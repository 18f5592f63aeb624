#pragma once

#include <QImage>
#include <QWidget>

/// The tile area (Panel3) with its background picture (Image_Panel3): stretched to
/// the area, or scaled keeping its proportions, or at its own size; centred.
class TileArea : public QWidget
{
    Q_OBJECT
public:
    explicit TileArea(QWidget *parent = nullptr);

    void setPicture(const QImage &picture, bool stretch, bool proportional); // null = none
    bool hasPicture() const { return !m_picture.isNull(); }
    QRect pictureRect() const; // where the picture is drawn

Q_SIGNALS:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = true;
    bool m_proportional = false;
};
