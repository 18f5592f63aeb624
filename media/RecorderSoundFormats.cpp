#include "media/RecorderSoundFormats.h"

#include "media/RecorderTexts.h"

#include <algorithm>
#include <array>

SoundFormat RecorderSoundFormats::at(int index)
{
    static constexpr std::array<int, 5> kRates = {8000, 11025, 22050, 44100, 48000};
    index = std::clamp(index, 0, kCount - 1);
    const int variant = index % 4; // mono 8, stereo 8, mono 16, stereo 16
    return SoundFormat{kRates[size_t(index / 4)], variant % 2 == 0 ? 1 : 2, variant < 2 ? 8 : 16};
}

QStringList RecorderSoundFormats::displayTexts()
{
    QStringList texts;
    for (int i = 0; i < kCount; ++i) {
        const SoundFormat f = at(i);
        texts.append(recorderText(RecorderText::SoundFormat)
                         .arg(f.sampleRate)
                         .arg(f.bits)
                         .arg(recorderText(f.channels == 1 ? RecorderText::Mono : RecorderText::Stereo)));
    }
    return texts;
}
