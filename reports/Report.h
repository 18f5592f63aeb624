#pragma once

#include "reports/ReportDataSet.h"
#include "reports/ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

/// A report ready to render: its template, named variables (kept as expressions, as
/// the report engine keeps them), the user data sets and the report's name.
class Report
{
public:
    explicit Report(ReportTemplate layout = {});

    ReportTemplate &layout() { return m_layout; }
    const ReportTemplate &layout() const { return m_layout; }
    void setLayout(ReportTemplate layout);

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The font family of objects without their own; empty keeps the system's.
    const QString &fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family) { m_fontFamily = family; }

    // Variables: names without regard to case. setVariable takes an expression; a text
    // goes in quoted: setVariable(n, quoted(text)) or setText(n, text).
    void setVariable(const QString &name, const QString &expression);
    void setText(const QString &name, const QString &text) { setVariable(name, quoted(text)); }
    QString variableExpression(const QString &name) const;
    QString variable(const QString &name) const; // the expression's value
    bool hasVariable(const QString &name) const;
    void clearVariables() { m_variables.clear(); }

    // The text as a quoted string expression: in apostrophes, apostrophes doubled.
    static QString quoted(const QString &text);
    // Reads a quoted expression back; false when it is not one.
    static bool unquote(const QString &expression, QString &text);

    // Sets the visibility of a named object; false when the template has none. The
    // template itself is left as designed.
    bool setObjectVisible(const QString &name, bool visible);
    bool isVisible(const ReportObject &object) const;

    void setDataSet(const ReportDataSet &dataSet); // replaces one of the same name
    const ReportDataSet *dataSet(const QString &name) const;

    // Called before each record of a master data band is laid out (the program fills
    // per-record variables there).
    std::function<void(Report &report, const QString &dataSet, int row)> beforeRecord;

    // Expands [Variable] and [DataSet."Field"] in text; rows gives the current record
    // of each data set by lower-case name. [Page#] and [TotalPages#] stay for the painter.
    QString expand(const QString &text, const QHash<QString, int> &rows) const;

private:
    QString evaluate(const QString &expression, const QHash<QString, int> &rows, int depth) const;

    ReportTemplate m_layout;
    QString m_name;
    QString m_fontFamily;
    QHash<QString, QString> m_variables; // lower-case name -> expression
    QHash<QString, bool> m_visibility;   // lower-case object name -> visible
    QList<ReportDataSet> m_dataSets;
};
