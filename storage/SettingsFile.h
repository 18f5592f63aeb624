#pragma once

#include "core/Settings.h"
#include "storage/RecordFile.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace settingsfile {
inline constexpr char kFileName[] = "Posl.v17";
inline constexpr char kPhotoFolderName[] = "foto";
} // namespace settingsfile

/// What loading needs to know about the machine it runs on.
struct SettingsLoadContext
{
    QString dataFolder; // holds Posl.v17, the templates and the client-photo folder "foto"
    QSize screen;       // bounds of the on-screen keyboard window; invalid: only the lower bounds apply

    QString photoFolder() const;
};

// Loading Posl.v17 covers reading the fields with their bounds and substitutions and
// the data checks of the stored lists, templates, music folder, receipt number and
// discount settings. The caller then connects to the database (falling back to local
// mode with messages 335 / 333), loads the establishments, loads the templates into
// the reports, applies the window bounds, column widths and control-panel look, and
// prunes the event log and the photo log.
//
// Saving covers raising the font heights, cutting texts (in memory too) and writing the
// file readable by its owner only (it holds passwords). The caller saves the catalogue,
// shows message 67 or 66 for a failed write, clears its settings-changed flag and
// writes the log entry or reconnects as asked.

// Reads the file into data. On any status but Ok data is left exactly as it was
// (normally the defaults): a damaged stream, a foreign tag and an image that ends
// before the last administrator all count as "nothing applied".
recordfile::ReadStatus loadSettingsFile(const QString &path, const SettingsLoadContext &context,
                                        SettingsData &data);

// Writes the file; the result tells the caller which message to show.
recordfile::WriteStatus saveSettingsFile(const QString &path, SettingsData &data);

// Parses a plain image (tag, fields 1..193) with the read-time bounds. Returns false
// and leaves data untouched when the tag differs or the image ends too early.
bool parseSettingsImage(const QByteArray &plain, SettingsData &data, QSize screen = {});

// Raises the font heights, cuts every text in place, and builds the plain image.
QByteArray buildSettingsImage(SettingsData &data);

// The checks that follow reading: list records reset, missing photos and templates
// cleared, music off without its folder, receipt number set and bounded, discount
// settings made consistent.
void applySettingsLoadRules(SettingsData &data, const SettingsLoadContext &context);
