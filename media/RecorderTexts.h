#pragma once

#include <QString>

/// The screen recorder's own texts: its question and notice boxes and list entries.
/// They are not lines of the message table yet, so the recorder keeps them here, in
/// English as the recorder always showed them, until the table gets them.
enum class RecorderText
{
    NoCompressorUseDefault, // no compressor chosen
    CompressorRefusesSize,  // the compressor cannot take the screen's size
    CompressorFailed,       // writing with the chosen compressor failed
    UseDefaultCompressor,   // the second line of both questions above
    RecordingSaved,         // after a saved recording
    FolderUnusable,         // the folder is missing, read-only or full; %1 = folder
    SoundFormat,            // a sound format entry: %1 Hz, %2 bits, %3 channels word
    Mono,
    Stereo,
    DefaultSoundInput,
};

QString recorderText(RecorderText text);
