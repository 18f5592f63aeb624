#include "media/RecorderSettings.h"

#include "core/Settings.h"

#include <algorithm>

RecorderSettings RecorderSettings::from(const SettingsData &s)
{
    RecorderSettings r;
    r.enabled = s.Check_ProizZV;
    r.folder = s.Edit_ProizZVs;
    r.threadPriority = s.recorderThreadPriority;
    r.colourFilter = s.recorderFilterCopy == 1 ? ColourFilter::Reverse : ColourFilter::Original;
    r.recompress = s.recorderRecompress;
    r.recordCursor = s.recorderCursor;
    r.compressor = s.recorderCompressor;
    r.quality = s.recorderQuality;
    r.keyFrameEvery = s.recorderKeyFrameEvery;
    r.recordSound = s.recorderAudio;
    r.soundFormat = s.recorderAudioFormat;
    r.soundInput = s.recorderAudioInput;
    r.soundVolume = s.recorderAudioVolume;
    r.frameMs = s.recorderFrameMs;
    r.playbackFps = s.recorderPlaybackFps;
    return r;
}

void RecorderSettings::storeInto(SettingsData &s) const
{
    s.Check_ProizZV = enabled;
    s.Edit_ProizZVs = folder;
    s.recorderThreadPriority = threadPriority;
    s.recorderFilterCopy = int32_t(colourFilter);
    s.recorderRecompress = recompress;
    s.recorderCursor = recordCursor;
    s.recorderCompressor = compressor;
    s.recorderQuality = quality;
    s.recorderKeyFrameEvery = keyFrameEvery;
    s.recorderAudio = recordSound;
    s.recorderAudioFormat = soundFormat;
    s.recorderAudioInput = soundInput;
    s.recorderAudioVolume = soundVolume;
    s.recorderFrameMs = frameMs;
    s.recorderPlaybackFps = playbackFps;
}

RecorderSettings RecorderSettings::bounded() const
{
    RecorderSettings r = *this;
    r.threadPriority = std::clamp(threadPriority, 0, 6);
    r.quality = std::clamp(quality, 0, 10000);
    r.keyFrameEvery = keyFrameEvery > 0 ? keyFrameEvery : 8;
    r.soundFormat = std::clamp(soundFormat, 0, 19);
    r.frameMs = std::clamp(frameMs, 20, 1000);
    r.playbackFps = std::clamp(playbackFps, 1, 50);
    return r;
}
