#pragma once

#include <QString>
#include <QStringList>

namespace platform {

/// A shell link (a Windows ".lnk") as a desktop entry ("<name>.desktop"): the program it
/// starts with its arguments, the working folder, the caption and the description.
struct ShellLink
{
    QString caption;     // Name
    QString description; // Comment
    QString program;     // absolute path
    QStringList arguments;
    QString workingFolder; // Path
    QString icon;          // optional: a theme icon name or an absolute path
};

// The desktop entry's file name for a link's base name: "Vimbo 2.17" -> "Vimbo 2.17.desktop".
QString shellLinkFileName(const QString &baseName);

// Writes the entry (its folder is created when missing) atomically, executable so that
// desktops launch it from the desktop folder; false when it could not be written.
bool createShellLink(const QString &filePath, const ShellLink &link);

// The Exec value of a desktop entry for a program and its arguments: each one quoted
// where needed and escaped as the freedesktop desktop-entry standard asks.
QString desktopEntryExec(const QString &program, const QStringList &arguments);

} // namespace platform
