#pragma once

#include <QString>
#include <cstdint>

struct SettingsData;

/// What the picture's colours go through before compression (stored numbers kept).
enum class ColourFilter : int32_t
{
    Original = 0,
    Reverse = 1
};

/// The screen recorder's part of the settings (fields 159..173), as the recorder and
/// its options dialog use it.
struct RecorderSettings
{
    bool enabled = false;                               // 159: record every play
    QString folder;                                     // 160: folder of the recordings
    int32_t threadPriority = 3;                         // 161: 0 idle .. 3 normal .. 6 time-critical
    ColourFilter colourFilter = ColourFilter::Original; // 162
    bool recompress = false;                            // 163: kept; the picture is compressed once
    bool recordCursor = true;                           // 164: draw the mouse pointer
    int32_t compressor = -1;                            // 165: index into the compressor list, -1 none chosen
    int32_t quality = 9000;                             // 166: 0..10000 (the dialog's bar × 100)
    int32_t keyFrameEvery = 8;                          // 167: a key frame every n frames
    bool recordSound = false;                           // 168
    int32_t soundFormat = 2;                            // 169: index into RecorderSoundFormats
    int32_t soundInput = -1;                            // 170: index into the sound inputs, -1 default
    int32_t soundVolume = -1;                           // 171: 0..100, -1 unchanged
    int32_t frameMs = 100;                              // 172: milliseconds per recorded frame, 20..1000
    int32_t playbackFps = 10;                           // 173: frames per second written into the file, 1..50

    static RecorderSettings from(const SettingsData &settings);
    void storeInto(SettingsData &settings) const;
    // The same values pulled into their ranges, so the recorder never divides by zero.
    RecorderSettings bounded() const;
};
