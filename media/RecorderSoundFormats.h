#pragma once

#include <QStringList>

/// One PCM sound format the recorder offers.
struct SoundFormat
{
    int sampleRate = 22050;
    int channels = 1;
    int bits = 16;
};

/// The 20 PCM formats in list order: for 8000, 11025, 22050, 44100 and 48000 Hz each
/// mono 8 bit, stereo 8 bit, mono 16 bit, stereo 16 bit. The stored index is the
/// position in this list.
class RecorderSoundFormats
{
public:
    static constexpr int kCount = 20;
    static SoundFormat at(int index); // clamped into the list
    static QStringList displayTexts();
};
