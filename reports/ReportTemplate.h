#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

enum class ReportObjectKind
{
    Text,
    Picture,
    Line,
    Frame,
    Chart
};

// Bands in the order a report prints them. A master data band prints once per record
// of its data set; detail data bands and their footer directly after it repeat per
// master record.
enum class ReportBandKind
{
    ReportTitle,
    PageHeader,
    MasterData,
    DetailData,
    DetailFooter,
    Footer,
    PageFooter
};

/// One object of a band; positions and sizes in report pixels (96 per inch), relative
/// to the band's top left corner.
struct ReportObject
{
    ReportObjectKind kind = ReportObjectKind::Text;
    QString name;
    QRectF rect;
    QString text;       // text with [expressions]; for a picture: its file expression
    QString fontFamily; // empty: the report font
    int fontSize = 13;  // pixel height
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = true;
    bool framed = false; // a frame around a text cell
    bool visible = true;
    bool stretch = false; // grows to the tallest stretching cell of its band
    double lineWidth = 1; // lines and frames
    QImage picture;       // embedded picture (drawn when the file expression gives none)
    QString dataSet;      // chart: data set and the fields of captions and values
    QString captionField;
    QString valueField;
};

struct ReportBand
{
    ReportBandKind kind = ReportBandKind::MasterData;
    double height = 0;    // report pixels
    QString dataSet;      // data bands: the data set; empty prints the band once
    bool stretch = false; // the band grows with its word-wrapped cells
    QList<ReportObject> objects;
};

struct ReportPageSetup
{
    double widthMm = 210;
    double heightMm = 297;
    double leftMm = 10;
    double topMm = 10;
    double rightMm = 10;
    double bottomMm = 10;
};

/// A report layout: page set-up and bands, read from and written to XML files.
struct ReportTemplate
{
    ReportPageSetup page;
    QList<ReportBand> bands;

    static Result<ReportTemplate> fromXml(const QByteArray &xml);
    static Result<ReportTemplate> load(const QString &path);
    QByteArray toXml() const;
    Result<bool> save(const QString &path) const;

    ReportObject *findObject(const QString &name); // without regard to case
    const ReportObject *findObject(const QString &name) const;

    static double mmToPx(double mm) { return mm / 25.4 * 96.0; }
};

QString bandKindName(ReportBandKind kind);
