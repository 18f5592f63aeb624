#pragma once

#include "media/RecorderSoundFormats.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class Msvideo1Encoder;

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

/// One AVI file being written with FFmpeg: a video stream compressed by the chosen
/// encoder and, when wanted, a PCM sound stream. Frames go in at their frame number,
/// so gaps stay gaps; the playback rate is the stream's rate. Sound may come from
/// another thread. Microsoft Video-1, the default compressor, is coded by the recorder's
/// own encoder (FFmpeg's takes most of a core for a whole screen); the file is the same.
class RecorderAviFile
{
public:
    enum class Status
    {
        Ok,
        FolderFailed,
        EncoderRefused,
        EncodingFailed
    };

    struct VideoFormat
    {
        QString encoder; // FFmpeg encoder name
        int width = 0;
        int height = 0;
        int playbackFps = 10;
        int quality = 9000; // 0..10000
        int keyFrameEvery = 8;
    };

    RecorderAviFile();
    ~RecorderAviFile(); // an unfinished file is abandoned
    RecorderAviFile(const RecorderAviFile &) = delete;
    RecorderAviFile &operator=(const RecorderAviFile &) = delete;

    Status open(const QString &path, const VideoFormat &video, const std::optional<SoundFormat> &sound);
    // Wall-clock time (microseconds since the epoch) of frame 0, for placing sound.
    void setStartTime(int64_t wallClockUs) { m_startUs = wallClockUs; }
    // A screen image of 32-bit pixels (blue lowest) put at the frame number.
    Status writeFrame(const uint8_t *pixels, int bytesPerLine, int64_t frameNumber);
    // Interleaved signed 16-bit samples whose first one was captured at firstSampleUs.
    Status writeSound(const int16_t *samples, int sampleFrames, int64_t firstSampleUs);
    // Flushes the encoder and writes the index; the file is then complete.
    Status finish();
    // Closes without finishing and deletes the file.
    void abandon();

    int64_t soundSamplesWritten() const { return m_soundNext < 0 ? 0 : m_soundNext; }
    // The encoder's input format closest to 32-bit screen pixels (an AVPixelFormat).
    static int pixelFormatFor(const AVCodec *codec);

private:
    Status openOwnEncoder(const VideoFormat &video);
    Status encodeAndWrite(AVFrame *frame);
    Status writeSoundPacket(const int16_t *samples, int sampleFrames);
    Status muxPacket(AVPacket *packet);
    void release();

    QString m_path;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_encoder = nullptr;
    AVStream *m_videoStream = nullptr;
    AVStream *m_soundStream = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
    SwsContext *m_scaler = nullptr;
    std::unique_ptr<Msvideo1Encoder> m_ownEncoder; // instead of m_encoder for Microsoft Video-1
    std::vector<uint8_t> m_ownFrame;               // its output, reused
    int m_playbackFps = 10;
    std::optional<SoundFormat> m_sound;
    int64_t m_startUs = 0;
    int64_t m_soundNext = -1; // next sound sample position, -1 before the first
    bool m_headerWritten = false;
    std::mutex m_muxMutex; // the muxer is shared by the capture and sound threads
};
