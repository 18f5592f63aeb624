#pragma once

#include <QString>

namespace platform {

/// Switches the computer off (the shutdown with power-off and force flags): the command
/// named by the installation when there is one, otherwise systemd-logind's PowerOff on
/// the system bus. False when the request was refused or could not be made; the caller
/// tries again later.
bool requestPowerOff(const QString &command, QString *error = nullptr);

} // namespace platform
