#include "media/RecorderTexts.h"

QString recorderText(RecorderText text)
{
    switch (text) {
    case RecorderText::NoCompressorUseDefault:
        return QStringLiteral("You no selected compressor, use default compressor?");
    case RecorderText::CompressorRefusesSize:
        return QStringLiteral("Error: This compressor cann`t work if the dimensions is adjusted slightly");
    case RecorderText::CompressorFailed:
        return QStringLiteral("Error: Not recording AVI file using current compressor.");
    case RecorderText::UseDefaultCompressor:
        return QStringLiteral("Use default compressor? ");
    case RecorderText::RecordingSaved:
        return QStringLiteral("Avi sucessfully created!");
    case RecorderText::FolderUnusable:
        return QStringLiteral("The screen recording cannot be written to the folder %1 (missing, "
                              "not writable or full). The game goes on without a recording.");
    case RecorderText::SoundFormat:
        return QStringLiteral("%1 Hz, %2 Bit, %3");
    case RecorderText::Mono:
        return QStringLiteral("Mono");
    case RecorderText::Stereo:
        return QStringLiteral("Stereo");
    case RecorderText::DefaultSoundInput:
        return QStringLiteral("Default input");
    }
    Q_UNREACHABLE();
}
