#include "media/RecorderCompressors.h"

#include "media/RecorderAviFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>

namespace {

// Opens the encoder and compresses one small frame with it, as a compressor is asked
// to before it is listed. The encoder is drained before it is freed: some (SVT-AV1)
// hang when closed without the end of the stream.
bool compressesSmallFrame(const AVCodec *codec)
{
    AVCodecContext *context = avcodec_alloc_context3(codec);
    if (!context)
        return false;
    context->width = 88;
    context->height = 72;
    context->time_base = AVRational{1, 10};
    context->framerate = AVRational{10, 1};
    context->pix_fmt = AVPixelFormat(RecorderAviFile::pixelFormatFor(codec));
    context->gop_size = 8;
    context->max_b_frames = 0;
    bool works = context->pix_fmt != AV_PIX_FMT_NONE && avcodec_open2(context, codec, nullptr) == 0;
    if (works) {
        AVFrame *frame = av_frame_alloc();
        frame->format = context->pix_fmt;
        frame->width = context->width;
        frame->height = context->height;
        frame->pts = 0;
        works = av_frame_get_buffer(frame, 0) == 0;
        if (works) {
            for (int plane = 0; plane < AV_NUM_DATA_POINTERS && frame->buf[plane]; ++plane)
                memset(frame->buf[plane]->data, 0x40, frame->buf[plane]->size);
            works = avcodec_send_frame(context, frame) == 0;
        }
        av_frame_free(&frame);
        avcodec_send_frame(context, nullptr);
        AVPacket *packet = av_packet_alloc();
        int received = 0;
        bool gotPacket = false;
        while ((received = avcodec_receive_packet(context, packet)) == 0) {
            gotPacket = true;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        works = works && gotPacket && received == AVERROR_EOF;
    }
    avcodec_free_context(&context);
    return works;
}

QList<RecorderCompressor> findCompressors()
{
    QList<RecorderCompressor> found;
    const AVOutputFormat *avi = av_guess_format("avi", nullptr, nullptr);
    if (!avi)
        return found;
    const int logLevel = av_log_get_level();
    av_log_set_level(AV_LOG_QUIET); // encoders that refuse the probe say so loudly
    void *iterator = nullptr;
    while (const AVCodec *codec = av_codec_iterate(&iterator)) {
        if (!av_codec_is_encoder(codec) || codec->type != AVMEDIA_TYPE_VIDEO)
            continue;
        if (codec->capabilities & (AV_CODEC_CAP_EXPERIMENTAL | AV_CODEC_CAP_HARDWARE))
            continue;
        if (avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) != 1)
            continue;
        if (!compressesSmallFrame(codec))
            continue;
        found.append({QString::fromLatin1(codec->name),
                      QString::fromUtf8(codec->long_name ? codec->long_name : codec->name)});
    }
    av_log_set_level(logLevel);
    std::sort(found.begin(), found.end(),
              [](const RecorderCompressor &a, const RecorderCompressor &b) { return a.name < b.name; });
    return found;
}

} // namespace

const QList<RecorderCompressor> &RecorderCompressors::list()
{
    static const QList<RecorderCompressor> compressors = findCompressors();
    return compressors;
}

int RecorderCompressors::indexOf(const QString &name)
{
    const QList<RecorderCompressor> &all = list();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).name == name)
            return i;
    }
    return -1;
}

QString RecorderCompressors::defaultName()
{
    return QStringLiteral("msvideo1");
}
