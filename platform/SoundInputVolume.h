#pragma once

#include <QString>

namespace platform {

/// The capture level of a sound input (a PulseAudio source) in percent, as the
/// recorder's volume bar shows and sets it.
class SoundInputVolume
{
public:
    // The input's level 0..100 (empty name: the default input); -1 when no sound
    // server answers or the input has no level.
    static int read(const QString &inputName);
    // Sets every channel of the input to the level; false when that fails.
    static bool write(const QString &inputName, int percent);
};

} // namespace platform
