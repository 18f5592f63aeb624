#include "reports/Report.h"

Report::Report(ReportTemplate layout) : m_layout(std::move(layout)) {}

void Report::setVariable(const QString &name, const QString &expression)
{
    m_variables.insert(name.trimmed().toLower(), expression);
}

QString Report::variableExpression(const QString &name) const
{
    return m_variables.value(name.trimmed().toLower());
}

bool Report::hasVariable(const QString &name) const
{
    return m_variables.contains(name.trimmed().toLower());
}

QString Report::variable(const QString &name) const
{
    return evaluate(variableExpression(name), {}, 0);
}

QString Report::quoted(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

bool Report::unquote(const QString &expression, QString &text)
{
    const QString e = expression.trimmed();
    if (e.size() < 2 || !e.startsWith(QLatin1Char('\'')) || !e.endsWith(QLatin1Char('\'')))
        return false;
    QString out;
    out.reserve(e.size());
    for (int i = 1; i < e.size() - 1; ++i) {
        if (e.at(i) == QLatin1Char('\'')) {
            // inside a literal an apostrophe only comes doubled
            if (i + 1 >= e.size() - 1 || e.at(i + 1) != QLatin1Char('\''))
                return false;
            ++i;
        }
        out.append(e.at(i));
    }
    text = out;
    return true;
}

void Report::setLayout(ReportTemplate layout)
{
    m_layout = std::move(layout);
    m_visibility.clear();
}

bool Report::setObjectVisible(const QString &name, bool visible)
{
    if (!m_layout.findObject(name))
        return false;
    m_visibility.insert(name.toLower(), visible);
    return true;
}

bool Report::isVisible(const ReportObject &object) const
{
    if (m_visibility.isEmpty() || object.name.isEmpty())
        return object.visible;
    const auto it = m_visibility.constFind(object.name.toLower());
    return it == m_visibility.cend() ? object.visible : *it;
}

void Report::setDataSet(const ReportDataSet &dataSet)
{
    for (ReportDataSet &d : m_dataSets)
        if (d.name().compare(dataSet.name(), Qt::CaseInsensitive) == 0) {
            d = dataSet;
            return;
        }
    m_dataSets.append(dataSet);
}

const ReportDataSet *Report::dataSet(const QString &name) const
{
    for (const ReportDataSet &d : m_dataSets)
        if (d.name().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QString Report::evaluate(const QString &expression, const QHash<QString, int> &rows, int depth) const
{
    const QString e = expression.trimmed();
    QString text;
    if (unquote(e, text))
        return text;
    // DataSet."Field"
    const int dot = e.indexOf(QStringLiteral(".\""));
    if (dot > 0 && e.endsWith(QLatin1Char('"'))) {
        const QString set = e.left(dot).trimmed();
        const QString field = e.mid(dot + 2, e.size() - dot - 3);
        if (const ReportDataSet *d = dataSet(set))
            return d->value(rows.value(set.toLower(), 0), field);
        return QString();
    }
    if (e.isEmpty())
        return QString();
    // a variable naming another variable; the depth stops a loop of names
    if (depth < 8 && m_variables.contains(e.toLower()))
        return evaluate(m_variables.value(e.toLower()), rows, depth + 1);
    return e; // numbers and other plain values stand for themselves
}

QString Report::expand(const QString &text, const QHash<QString, int> &rows) const
{
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out;
    out.reserve(text.size() + 32);
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('['), i);
        if (open < 0) {
            out.append(QStringView(text).mid(i));
            break;
        }
        out.append(QStringView(text).mid(i, open - i));
        const int close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            out.append(QStringView(text).mid(open));
            break;
        }
        const QString inner = text.mid(open + 1, close - open - 1).trimmed();
        if (inner == QLatin1String("Page#") || inner == QLatin1String("TotalPages#")) {
            out.append(text.mid(open, close - open + 1));
        } else if (inner.startsWith(QLatin1Char('\'')) || inner.contains(QStringLiteral(".\""))) {
            out.append(evaluate(inner, rows, 0));
        } else {
            // an unknown variable prints as empty, as the report engine shows it
            out.append(m_variables.contains(inner.toLower())
                           ? evaluate(m_variables.value(inner.toLower()), rows, 0)
                           : QString());
        }
        i = close + 1;
    }
    return out;
}
