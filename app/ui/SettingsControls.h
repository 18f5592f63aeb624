#pragma once

#include "core/Settings.h"

#include <span>
#include <variant>

/// What kind of control shows one settings field.
enum class ControlKind
{
    Check,    // QCheckBox bound to a flag
    Spin,     // QSpinBox bound to a number
    Edit,     // QLineEdit bound to a text
    Password, // QLineEdit, masked, digits only
    Radio,    // QRadioButton: checked when the field holds radioValue
};

using SettingsBinding = std::variant<bool SettingsData::*, uint8_t SettingsData::*, int32_t SettingsData::*,
                                     QString SettingsData::*>;

/// The settings pages, in the order of their tabs.
enum class SettingsPageId : int
{
    General,
    GameWindow,
    Receipt,
    Games,
    Cards,
    Administrator,
    Database,
    Count
};

/// One control of the settings pages and the stored field it shows.
struct SettingsControl
{
    const char *objectName; // the control's name, also its object name
    SettingsPageId page;
    const char *group; // object name of the group box it sits in
    ControlKind kind;
    SettingsBinding field;
    const char *caption; // the design caption (Russian); the message table may replace it
    int minimum = 0;     // spin range, or the radio's stored value in minimum
    int maximum = 0;
};

/// Group boxes of the settings pages: object name, page, design caption.
struct SettingsGroup
{
    const char *objectName;
    SettingsPageId page;
    const char *caption;
};

std::span<const SettingsControl> settingsControls();
std::span<const SettingsGroup> settingsGroups();
const char *settingsPageObjectName(SettingsPageId page);
const char *settingsPageCaption(SettingsPageId page);
