#pragma once

#include "reports/ReportTemplate.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPicture>
#include <QSizeF>
#include <QString>

class QPainter;

/// One object placed on a page, its expressions already expanded.
struct PlacedItem
{
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    QRectF rect; // page pixels (96 per inch) from the paper's corner
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wordWrap = true;
    bool framed = false;
    double lineWidth = 1;
    QImage image;
    QList<QPair<QString, double>> bars; // chart
};

struct PreparedPage
{
    QList<PlacedItem> items;
};

/// A laid-out report: pages of placed items, painted on any device.
struct PreparedReport
{
    QString name;
    QSizeF pageSizeMm{210, 297};
    QList<PreparedPage> pages;

    QSizeF pageSizePx() const;
    // Paints one page in report pixels; the caller scales the painter to its device.
    void paintPage(QPainter &painter, int index) const;
    QImage pageImage(int index, double zoom = 1.0) const; // white page, 96 dpi × zoom
    QPicture pagePicture(int index) const;
};
