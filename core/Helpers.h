#pragma once

#include <QString>

struct SettingsData;

// Small helpers every part of the program uses.
QString WithBackslash(const QString &folder); // folder with the separator appended unless empty or present
QString FormatDate(double dateTime);          // "dd.mm.yyyy"
QString FormatTime(double dateTime);          // "hh:nn"
QString PriceSuffix(const SettingsData &s);   // " " + currency unit when prices carry it, else empty

// The application title and the main window caption.
inline constexpr char kProductTitle[] = "Vimbo 2.17";
QString applicationTitle(const SettingsData &s);                      // title - establishment (or company)
QString mainWindowCaption(const SettingsData &s, const QString &adm); // " " + title [+ " - " + administrator]

// How a game's file starts on this system. A program: an executable file that is a
// binary (ELF, so AppImages too) or a "#!" script, or a missing file whose name says
// it is a program (no suffix, ".sh", ".AppImage", ".x86", ".x86_64"). A desktop entry:
// ".desktop". A Windows program: ".exe", ".com", ".bat" (through Wine), letter case
// ignored. Anything else (documents, links) opens through the desktop.
enum class GameFileKind
{
    Program,
    DesktopEntry,
    WindowsProgram,
    Document
};
GameFileKind gameFileKind(const QString &path); // the cleaned path
// A game file that is started rather than opened through the desktop; such a file
// must exist for a launch.
bool hasLaunchableExtension(const QString &path);
