#pragma once

#include "core/Settings.h"

#include <QJsonObject>

// The stored settings as JSON for support tools: each field under its member name
// (control name or short English name), the fonts as objects with their record field
// names, the column widths as arrays, and the ladder, client cards and administrators
// as arrays of their stored record fields. Reserved fields are left out.
QJsonObject settingsToJson(const SettingsData &data);
