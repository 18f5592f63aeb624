#include "AtomicFile.h"
#include "ShellLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

// An argument of Exec: quoted when it holds a reserved character, with ", `, $ and the
// backslash escaped inside the quotes; % is doubled everywhere (field codes).
QString execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString out;
    for (const QChar c : argument) {
        if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                            c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
    }
    return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// A value of the "string" type: backslashes and line breaks escaped.
QString escapedValue(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString shellLinkFileName(const QString &baseName)
{
    return baseName + QLatin1String(".desktop");
}

QString desktopEntryExec(const QString &program, const QStringList &arguments)
{
    QStringList parts{execArgument(program)};
    for (const QString &argument : arguments)
        parts << execArgument(argument);
    return parts.join(QLatin1Char(' '));
}

bool createShellLink(const QString &filePath, const ShellLink &link)
{
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.5\n");
    text += QLatin1String("Name=") + escapedValue(link.caption) + QLatin1Char('\n');
    if (!link.description.isEmpty())
        text += QLatin1String("Comment=") + escapedValue(link.description) + QLatin1Char('\n');
    text += QLatin1String("Exec=") + escapedValue(desktopEntryExec(link.program, link.arguments)) +
            QLatin1Char('\n');
    if (!link.workingFolder.isEmpty())
        text += QLatin1String("Path=") + escapedValue(link.workingFolder) + QLatin1Char('\n');
    if (!link.icon.isEmpty())
        text += QLatin1String("Icon=") + escapedValue(link.icon) + QLatin1Char('\n');
    text += QLatin1String("Terminal=false\n");

    if (!QDir().mkpath(QFileInfo(filePath).absolutePath()))
        return false;
    if (!replaceFileAtomically(filePath, text.toUtf8()))
        return false;
    return QFile::setPermissions(filePath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
}

} // namespace platform
