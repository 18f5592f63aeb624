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
QString applicationTitle(const SettingsData &s);                     // title - establishment (or company)
QString mainWindowCaption(const SettingsData &s, const QString &adm); // " " + title [+ " - " + administrator]

// Trims characters up to code 32 at both ends and removes every apostrophe.
QString cleanOperatorText(const QString &text);
// A game file that is started as a program: its cleaned path ends in ".exe", ".com" or
// ".bat", letter case exact; any other file is opened through the desktop.
bool hasLaunchableExtension(const QString &path);
// Keeps only the decimal digits of a text (card codes, passwords).
QString digitsOnly(const QString &text);
