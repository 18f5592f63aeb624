#include "media/RecorderAviFile.h"

#include "media/Msvideo1Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <cerrno>
#include <mutex>
#include <vector>

namespace {

// Errors of the file system rather than of the encoder: the folder is the problem.
bool isFolderError(int error)
{
    for (int e : {ENOSPC, EIO, EDQUOT, EROFS, EACCES, EPERM, ENOENT, ENOTDIR, EFBIG})
        if (error == AVERROR(e))
            return true;
    return false;
}

RecorderAviFile::Status writeStatus(int error)
{
    return isFolderError(error) ? RecorderAviFile::Status::FolderFailed
                                : RecorderAviFile::Status::EncodingFailed;
}

} // namespace

RecorderAviFile::RecorderAviFile() = default;

RecorderAviFile::~RecorderAviFile()
{
    if (m_format)
        abandon();
}

int RecorderAviFile::pixelFormatFor(const AVCodec *codec)
{
    if (!codec->pix_fmts)
        return AV_PIX_FMT_BGR0;
    return avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, AV_PIX_FMT_BGR0, 0, nullptr);
}

RecorderAviFile::Status RecorderAviFile::open(const QString &path, const VideoFormat &video,
                                              const std::optional<SoundFormat> &sound)
{
    Q_ASSERT(!m_format);
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); }); // not every frame's notes
    m_path = path;
    m_sound = sound;
    m_soundNext = -1;
    m_playbackFps = video.playbackFps;
    const bool own = video.encoder == QLatin1String("msvideo1");
    const QByteArray encoderName = video.encoder.toLatin1();
    const AVCodec *codec = own ? nullptr : avcodec_find_encoder_by_name(encoderName.constData());
    if (!own && !codec)
        return Status::EncoderRefused;
    if (own && !Msvideo1Encoder::acceptsSize(video.width, video.height))
        return Status::EncoderRefused;
    if (avformat_alloc_output_context2(&m_format, nullptr, "avi", nullptr) < 0)
        return Status::EncodingFailed;
    if (own) {
        const Status status = openOwnEncoder(video);
        if (status != Status::Ok)
            return status;
    } else {
        m_encoder = avcodec_alloc_context3(codec);
        m_encoder->width = video.width;
        m_encoder->height = video.height;
        m_encoder->time_base = AVRational{1, video.playbackFps};
        m_encoder->framerate = AVRational{video.playbackFps, 1};
        m_encoder->pix_fmt = AVPixelFormat(pixelFormatFor(codec));
        m_encoder->gop_size = video.keyFrameEvery;
        m_encoder->keyint_min = video.keyFrameEvery;
        m_encoder->max_b_frames = 0; // frames stay in capture order, placed by number
        // Quality 10000 is the finest quantiser (2), 0 the coarsest (31).
        const int quantiser = 2 + (10000 - video.quality) * 29 / 10000;
        m_encoder->flags |= AV_CODEC_FLAG_QSCALE;
        m_encoder->global_quality = FF_QP2LAMBDA * quantiser;
        if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
            m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(m_encoder, codec, nullptr) < 0) {
            release();
            return Status::EncoderRefused;
        }

        m_videoStream = avformat_new_stream(m_format, nullptr);
        m_videoStream->time_base = m_encoder->time_base;
        m_videoStream->avg_frame_rate = m_encoder->framerate;
        m_videoStream->r_frame_rate = m_encoder->framerate;
        avcodec_parameters_from_context(m_videoStream->codecpar, m_encoder);
    }

    if (m_sound) {
        m_soundStream = avformat_new_stream(m_format, nullptr);
        AVCodecParameters *par = m_soundStream->codecpar;
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->codec_id = m_sound->bits == 8 ? AV_CODEC_ID_PCM_U8 : AV_CODEC_ID_PCM_S16LE;
        par->sample_rate = m_sound->sampleRate;
        av_channel_layout_default(&par->ch_layout, m_sound->channels);
        par->bits_per_coded_sample = m_sound->bits;
        par->block_align = m_sound->channels * m_sound->bits / 8;
        par->bit_rate = int64_t(par->block_align) * 8 * m_sound->sampleRate;
        m_soundStream->time_base = AVRational{1, m_sound->sampleRate};
    }

    const QByteArray file = QFile::encodeName(path);
    int error = avio_open(&m_format->pb, file.constData(), AVIO_FLAG_WRITE);
    if (error < 0) {
        release();
        return Status::FolderFailed;
    }
    error = avformat_write_header(m_format, nullptr);
    if (error < 0) {
        abandon();
        return writeStatus(error);
    }
    m_headerWritten = true;
    if (m_ownEncoder)
        return Status::Ok;

    m_frame = av_frame_alloc();
    m_frame->format = m_encoder->pix_fmt;
    m_frame->width = video.width;
    m_frame->height = video.height;
    m_packet = av_packet_alloc();
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        abandon();
        return Status::EncodingFailed;
    }
    m_scaler = sws_getContext(video.width, video.height, AV_PIX_FMT_BGR0, video.width, video.height,
                              m_encoder->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    if (!m_scaler) {
        abandon();
        return Status::EncodingFailed;
    }
    return Status::Ok;
}

RecorderAviFile::Status RecorderAviFile::openOwnEncoder(const VideoFormat &video)
{
    m_ownEncoder =
        std::make_unique<Msvideo1Encoder>(video.width, video.height, video.quality, video.keyFrameEvery);
    m_ownFrame.resize(Msvideo1Encoder::maxFrameSize(video.width, video.height));
    m_packet = av_packet_alloc();
    m_videoStream = avformat_new_stream(m_format, nullptr);
    if (!m_videoStream) {
        release();
        return Status::EncodingFailed;
    }
    m_videoStream->time_base = AVRational{1, video.playbackFps};
    m_videoStream->avg_frame_rate = AVRational{video.playbackFps, 1};
    m_videoStream->r_frame_rate = AVRational{video.playbackFps, 1};
    // As FFmpeg's encoder describes its stream: the muxer picks the four-character code.
    AVCodecParameters *par = m_videoStream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_MSVIDEO1;
    par->format = AV_PIX_FMT_RGB555;
    par->width = video.width;
    par->height = video.height;
    par->bits_per_coded_sample = 16;
    par->sample_aspect_ratio = AVRational{0, 1};
    return Status::Ok;
}

RecorderAviFile::Status RecorderAviFile::writeFrame(const uint8_t *pixels, int bytesPerLine,
                                                    int64_t frameNumber)
{
    Q_ASSERT(m_format && m_headerWritten);
    if (m_ownEncoder) {
        const Msvideo1Encoder::Frame coded = m_ownEncoder->encode(pixels, bytesPerLine, m_ownFrame.data());
        if (av_new_packet(m_packet, int(coded.size)) < 0)
            return Status::EncodingFailed;
        memcpy(m_packet->data, m_ownFrame.data(), coded.size);
        if (coded.key)
            m_packet->flags |= AV_PKT_FLAG_KEY;
        m_packet->pts = m_packet->dts =
            av_rescale_q(frameNumber, AVRational{1, m_playbackFps}, m_videoStream->time_base);
        m_packet->duration = av_rescale_q(1, AVRational{1, m_playbackFps}, m_videoStream->time_base);
        m_packet->stream_index = m_videoStream->index;
        const Status status = muxPacket(m_packet);
        av_packet_unref(m_packet);
        return status;
    }
    if (av_frame_make_writable(m_frame) < 0)
        return Status::EncodingFailed;
    const uint8_t *source[1] = {pixels};
    const int sourceStride[1] = {bytesPerLine};
    sws_scale(m_scaler, source, sourceStride, 0, m_encoder->height, m_frame->data, m_frame->linesize);
    m_frame->pts = frameNumber;
    return encodeAndWrite(m_frame);
}

RecorderAviFile::Status RecorderAviFile::encodeAndWrite(AVFrame *frame)
{
    if (avcodec_send_frame(m_encoder, frame) < 0)
        return Status::EncodingFailed;
    for (;;) {
        const int received = avcodec_receive_packet(m_encoder, m_packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return Status::Ok;
        if (received < 0)
            return Status::EncodingFailed;
        av_packet_rescale_ts(m_packet, m_encoder->time_base, m_videoStream->time_base);
        m_packet->stream_index = m_videoStream->index;
        const Status status = muxPacket(m_packet);
        if (status != Status::Ok)
            return status;
    }
}

RecorderAviFile::Status RecorderAviFile::muxPacket(AVPacket *packet)
{
    std::lock_guard lock(m_muxMutex);
    const int error = av_interleaved_write_frame(m_format, packet); // takes the packet's data
    if (error < 0)
        return writeStatus(error);
    if (m_format->pb->error < 0)
        return writeStatus(m_format->pb->error);
    return Status::Ok;
}

RecorderAviFile::Status RecorderAviFile::writeSound(const int16_t *samples, int sampleFrames,
                                                    int64_t firstSampleUs)
{
    if (!m_soundStream || sampleFrames <= 0)
        return Status::Ok;
    const int channels = m_sound->channels;
    if (m_soundNext < 0) {
        // The first sound lines up with frame 0: silence before it, or its head cut off.
        const int64_t offset = (firstSampleUs - m_startUs) * m_sound->sampleRate / 1000000;
        if (offset < 0) {
            const int64_t drop = std::min<int64_t>(-offset, sampleFrames);
            samples += drop * channels;
            sampleFrames -= int(drop);
            if (sampleFrames == 0)
                return Status::Ok;
            m_soundNext = 0;
        } else {
            m_soundNext = 0;
            const std::vector<int16_t> silence(size_t(m_sound->sampleRate / 10) * size_t(channels), 0);
            for (int64_t left = offset; left > 0;) {
                const int part = int(std::min<int64_t>(left, m_sound->sampleRate / 10));
                const Status status = writeSoundPacket(silence.data(), part);
                if (status != Status::Ok)
                    return status;
                left -= part;
            }
        }
    }
    return writeSoundPacket(samples, sampleFrames);
}

RecorderAviFile::Status RecorderAviFile::writeSoundPacket(const int16_t *samples, int sampleFrames)
{
    const int values = sampleFrames * m_sound->channels;
    AVPacket *packet = av_packet_alloc();
    if (m_sound->bits == 8) {
        av_new_packet(packet, values);
        for (int i = 0; i < values; ++i)
            packet->data[i] = uint8_t((samples[i] >> 8) + 128);
    } else {
        av_new_packet(packet, values * 2);
        memcpy(packet->data, samples, size_t(values) * 2);
    }
    packet->stream_index = m_soundStream->index;
    packet->pts = packet->dts =
        av_rescale_q(m_soundNext, AVRational{1, m_sound->sampleRate}, m_soundStream->time_base);
    packet->duration =
        av_rescale_q(sampleFrames, AVRational{1, m_sound->sampleRate}, m_soundStream->time_base);
    packet->flags |= AV_PKT_FLAG_KEY;
    m_soundNext += sampleFrames;
    const Status status = muxPacket(packet);
    av_packet_free(&packet);
    return status;
}

RecorderAviFile::Status RecorderAviFile::finish()
{
    Q_ASSERT(m_format && m_headerWritten);
    Status status = m_ownEncoder ? Status::Ok : encodeAndWrite(nullptr); // drains the encoder
    int error = 0;
    {
        std::lock_guard lock(m_muxMutex);
        error = av_write_trailer(m_format);
    }
    if (status == Status::Ok && error < 0)
        status = writeStatus(error);
    if (status == Status::Ok && m_format->pb->error < 0)
        status = writeStatus(m_format->pb->error);
    const int closed = avio_closep(&m_format->pb);
    if (status == Status::Ok && closed < 0)
        status = writeStatus(closed);
    release();
    if (status != Status::Ok)
        QFile::remove(m_path);
    return status;
}

void RecorderAviFile::abandon()
{
    if (m_format && m_format->pb)
        avio_closep(&m_format->pb);
    release();
    QFile::remove(m_path);
}

void RecorderAviFile::release()
{
    if (m_encoder && avcodec_is_open(m_encoder)) {
        // Some encoders (SVT-AV1) hang when freed before the end of their stream.
        avcodec_send_frame(m_encoder, nullptr);
        AVPacket *packet = av_packet_alloc();
        while (avcodec_receive_packet(m_encoder, packet) == 0)
            av_packet_unref(packet);
        av_packet_free(&packet);
    }
    m_ownEncoder.reset();
    m_ownFrame = std::vector<uint8_t>();
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_encoder);
    if (m_format) {
        if (m_format->pb)
            avio_closep(&m_format->pb);
        avformat_free_context(m_format);
        m_format = nullptr;
    }
    m_videoStream = nullptr;
    m_soundStream = nullptr;
    m_headerWritten = false;
}
