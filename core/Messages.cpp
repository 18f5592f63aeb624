#include "core/Messages.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

constexpr int kMaxLineLength = 120; // longest line a language file may hold

// The built-in tables, read once from the compiled-in master file: one row per
// line number, the columns after the number are the languages in index order.
const std::array<QStringList, MessageTable::kLanguages> &builtInTables()
{
    static const std::array<QStringList, MessageTable::kLanguages> tables = [] {
        std::array<QStringList, MessageTable::kLanguages> t;
        for (QStringList &lines : t) {
            lines.reserve(MessageTable::kLines);
            for (int i = 0; i < MessageTable::kLines; ++i)
                lines.append(QString());
        }
        QFile file(QStringLiteral(":/lang/messages.tsv"));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList rows = text.split(QLatin1Char('\n'));
        for (int r = 1; r < rows.size(); ++r) { // row 0 is the header
            QString row = rows.at(r);
            if (row.endsWith(QLatin1Char('\r')))
                row.chop(1);
            const QStringList cells = row.split(QLatin1Char('\t'));
            bool ok = false;
            const int n = cells.value(0).toInt(&ok);
            if (!ok || n < 0 || n >= MessageTable::kLines)
                continue;
            for (int lang = 0; lang < MessageTable::kLanguages && lang + 1 < cells.size(); ++lang)
                t[lang][n] = cells.at(lang + 1);
        }
        return t;
    }();
    return tables;
}

const MessageTable &defaultTable()
{
    static const MessageTable russian;
    return russian;
}

const MessageTable *g_active = nullptr;

} // namespace

MessageTable::MessageTable() : m_lines(builtIn(0)) {}

QString MessageTable::line(int n) const
{
    if (n < 0 || n >= m_lines.size())
        return QString();
    return m_lines.at(n);
}

void MessageTable::useBuiltIn(int languageIndex)
{
    m_lines = builtIn(languageIndex);
    m_language = languageIndex;
}

QStringList MessageTable::builtIn(int languageIndex)
{
    if (languageIndex < 0 || languageIndex >= kLanguages)
        languageIndex = 0;
    return builtInTables()[languageIndex];
}

bool MessageTable::loadLanguageFile(const QString &path, int &badLine)
{
    m_lines.clear();
    m_language = -1;
    badLine = -1;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    // Every line at its longest is well under a megabyte; a larger file is not a table.
    constexpr qint64 kMaxFileSize = qint64(4) << 20;
    if (file.size() > kMaxFileSize) {
        badLine = 0;
        return false;
    }
    // Decoding as UTF-16LE drops a leading byte-order mark.
    QStringDecoder decode(QStringDecoder::Utf16LE);
    QString text = decode(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the line end after the last line
    for (int i = 0; i < lines.size(); ++i) {
        QString &l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.isEmpty() || l.size() > kMaxLineLength) {
            badLine = i;
            return false;
        }
    }
    m_lines = lines;
    return true;
}

bool MessageTable::saveLanguageFile(const QString &path) const
{
    // A valid file has no empty line, so an empty line is written as the
    // Russian text of that line (something to translate), or one space.
    const QStringList russian = builtIn(0);
    QString text;
    for (int i = 0; i < m_lines.size(); ++i) {
        QString l = m_lines.at(i);
        if (l.isEmpty())
            l = russian.value(i);
        if (l.isEmpty())
            l = QStringLiteral(" ");
        text += l.left(kMaxLineLength);
        text += QLatin1String("\r\n");
    }
    QStringEncoder encode(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = encode(text);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

void setActiveMessageTable(const MessageTable *table)
{
    g_active = table;
}

QString Msg(int n)
{
    const MessageTable &t = g_active ? *g_active : defaultTable();
    return t.line(n);
}

QString monthInDate(int month)
{
    constexpr int kFirstMonthLine = 22;
    const MessageTable &t = g_active ? *g_active : defaultTable();
    // Languages whose dates decline the month, by table language index.
    const char *locale = nullptr;
    switch (t.languageIndex()) {
    case 0:
        locale = "ru_RU";
        break;
    case 2:
        locale = "be_BY";
        break;
    case 4:
        locale = "pl_PL";
        break;
    case 6:
        locale = "uk_UA";
        break;
    default:
        break;
    }
    if (locale && month >= 1 && month <= 12)
        return QLocale(QLatin1String(locale)).monthName(month, QLocale::LongFormat);
    return t.line(kFirstMonthLine + month - 1);
}
