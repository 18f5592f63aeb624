#pragma once

#include "platform/Process.h"

#include <QString>
#include <optional>

/// How a game's file is started on this system, besides a program started directly:
/// desktop entries and Windows programs.
namespace platform {

// The command of a desktop entry (a ".desktop" file of type Application): its Exec
// line split into arguments as the desktop entry format quotes them, without a
// shell; field codes (%f, %U, ...) dropped and "%%" kept as "%". It starts in the
// entry's Path folder, or the entry's own folder when Path is not given. Nothing when
// the file cannot be read or has no Exec line.
std::optional<LaunchCommand> desktopEntryCommand(const QString &entryPath);

// Splits an Exec value (already unescaped as a string value) into arguments.
QStringList splitExecLine(const QString &exec);

// The Wine program loader: the one WINELOADER names, else wine or wine64 from PATH or
// Debian's folder; empty when Wine is not installed.
QString windowsProgramLoader();

// The command that runs a Windows program (.exe, .com) or batch file (.bat) through
// Wine in the program's folder; nothing when Wine is not installed.
std::optional<LaunchCommand> windowsProgramCommand(const QString &programPath);

} // namespace platform
