#pragma once

#include "media/RecorderSoundFormats.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

/// Sound capture for the recorder on its own thread: PulseAudio when a server runs,
/// otherwise ALSA's default capture device. Delivers interleaved signed 16-bit samples
/// with the wall-clock time (microseconds since the epoch) of their first sample.
class RecorderSoundSource
{
public:
    using Sink = std::function<void(const int16_t *samples, int sampleFrames, int64_t firstSampleUs)>;

    RecorderSoundSource() = default;
    ~RecorderSoundSource();
    RecorderSoundSource(const RecorderSoundSource &) = delete;
    RecorderSoundSource &operator=(const RecorderSoundSource &) = delete;

    // The PulseAudio sources by name (empty without a server); index 0 of the
    // recorder's input list is the default input, then these.
    static QStringList inputNames();
    // The sound server's name of an input of the recorder's list (empty: the default).
    static QString inputName(int input);
    // The input's capture level 0..100, -1 when it has none; setting it may fail.
    static int inputVolume(int input);
    static bool setInputVolume(int input, int percent);

    // Opens the input (-1 or 0: the default, n: inputNames()[n - 1]) and starts
    // delivering; false when no sound system answers.
    bool start(const SoundFormat &format, int input, Sink sink);
    void stop();

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
