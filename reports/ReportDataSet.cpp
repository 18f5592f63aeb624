#include "reports/ReportDataSet.h"

ReportDataSet::ReportDataSet(QString name, QStringList fields, CountFn count, ValueFn value)
    : m_name(std::move(name)), m_fields(std::move(fields)), m_count(std::move(count)),
      m_value(std::move(value))
{
}

int ReportDataSet::recordCount() const
{
    return m_count ? qMax(0, m_count()) : 0;
}

QString ReportDataSet::declaredField(const QString &field) const
{
    const QString trimmed = field.trimmed();
    for (const QString &f : m_fields)
        if (f.compare(trimmed, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

QString ReportDataSet::value(int row, const QString &field) const
{
    if (row < 0 || row >= recordCount() || !m_value)
        return QString();
    const QString declared = declaredField(field);
    return declared.isEmpty() ? QString() : m_value(row, declared);
}
