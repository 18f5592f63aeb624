#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// A user data set: the program answers the record count and the value of a field of
/// a record. Requested field names are matched to the declared ones without regard to
/// case; an unknown field or a record past the last gives an empty value.
class ReportDataSet
{
public:
    using CountFn = std::function<int()>;
    // field is the declared spelling of the requested name.
    using ValueFn = std::function<QString(int row, const QString &field)>;

    ReportDataSet() = default;
    ReportDataSet(QString name, QStringList fields, CountFn count, ValueFn value);

    const QString &name() const { return m_name; }
    const QStringList &fields() const { return m_fields; }
    int recordCount() const;
    QString value(int row, const QString &field) const;
    QString declaredField(const QString &field) const; // empty when not declared

private:
    QString m_name;
    QStringList m_fields;
    CountFn m_count;
    ValueFn m_value;
};
