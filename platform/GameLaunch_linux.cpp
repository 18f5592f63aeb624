#include "platform/GameLaunch.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// Escapes of a string value: \s \n \t \r \\.
QString unescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            out += c;
            out += next;
            break;
        }
    }
    return out;
}

// Removes the field codes of one argument; "%%" stays as "%". An argument that was
// nothing but field codes is dropped.
std::optional<QString> withoutFieldCodes(const QString &argument)
{
    QString out;
    bool hadCode = false;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != QLatin1Char('%') || i + 1 == argument.size()) {
            out += argument[i];
            continue;
        }
        const QChar code = argument[++i];
        if (code == QLatin1Char('%'))
            out += code;
        else
            hadCode = true;
    }
    if (hadCode && out.isEmpty())
        return std::nullopt;
    return out;
}

} // namespace

QStringList splitExecLine(const QString &exec)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size() &&
                       QStringLiteral("\"`$\\").contains(exec[i + 1])) {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) {
                if (const std::optional<QString> w = withoutFieldCodes(word))
                    words.append(*w);
                word.clear();
                inWord = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        if (const std::optional<QString> w = withoutFieldCodes(word))
            words.append(*w);
    return words;
}

std::optional<LaunchCommand> desktopEntryCommand(const QString &entryPath)
{
    QFile file(entryPath);
    constexpr qint64 kMaxEntrySize = 1 << 20;
    if (file.size() > kMaxEntrySize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QString exec;
    QString folder;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Path"))
            folder = value;
    }
    const QStringList words = splitExecLine(exec);
    if (words.isEmpty())
        return std::nullopt;
    LaunchCommand command;
    command.program = words.first();
    command.arguments = words.mid(1);
    command.workingFolder = folder.isEmpty() ? QFileInfo(entryPath).absolutePath() : folder;
    return command;
}

QString windowsProgramLoader()
{
    // Wine's own variable names the loader to use; one that is not there means none.
    const QString chosen = qEnvironmentVariable("WINELOADER");
    if (!chosen.isEmpty())
        return QFileInfo(chosen).isExecutable() ? chosen : QString();
    for (const QString &name : {QStringLiteral("wine"), QStringLiteral("wine64")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    // Debian's wine64 package keeps its loader out of PATH.
    const QString debian = QStringLiteral("/usr/lib/wine/wine64");
    return QFileInfo(debian).isExecutable() ? debian : QString();
}

std::optional<LaunchCommand> windowsProgramCommand(const QString &programPath)
{
    const QString loader = windowsProgramLoader();
    if (loader.isEmpty())
        return std::nullopt;
    const QFileInfo program(programPath);
    LaunchCommand command;
    command.program = loader;
    if (program.suffix().compare(QLatin1String("bat"), Qt::CaseInsensitive) == 0)
        command.arguments = {QStringLiteral("cmd"), QStringLiteral("/c"), program.absoluteFilePath()};
    else
        command.arguments = {program.absoluteFilePath()};
    command.workingFolder = program.absolutePath();
    return command;
}

} // namespace platform
