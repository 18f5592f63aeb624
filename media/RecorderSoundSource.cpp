#include "media/RecorderSoundSource.h"

#include "platform/SoundInputVolume.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/time.h>
}

#include <future>
#include <mutex>

namespace {

void registerDevices()
{
    static std::once_flag once;
    std::call_once(once, [] { avdevice_register_all(); });
}

// Opens one capture system; nullptr when it does not answer.
AVFormatContext *openInput(const char *system, const QByteArray &device, const SoundFormat &format)
{
    const AVInputFormat *input = av_find_input_format(system);
    if (!input)
        return nullptr;
    AVDictionary *options = nullptr;
    av_dict_set_int(&options, "sample_rate", format.sampleRate, 0);
    av_dict_set_int(&options, "channels", format.channels, 0);
    av_dict_set_int(&options, "fragment_size", format.sampleRate * format.channels / 10, 0); // ~50 ms
    AVFormatContext *context = nullptr;
    const int error = avformat_open_input(&context, device.constData(), input, &options);
    av_dict_free(&options);
    if (error < 0)
        return nullptr;
    // The device must give what was asked for, so the samples go into the file unchanged.
    const AVCodecParameters *par = context->nb_streams == 1 ? context->streams[0]->codecpar : nullptr;
    if (!par || par->codec_id != AV_CODEC_ID_PCM_S16LE || par->sample_rate != format.sampleRate ||
        par->ch_layout.nb_channels != format.channels) {
        avformat_close_input(&context);
        return nullptr;
    }
    return context;
}

} // namespace

RecorderSoundSource::~RecorderSoundSource()
{
    stop();
}

QStringList RecorderSoundSource::inputNames()
{
    registerDevices();
    QStringList names;
    const AVInputFormat *pulse = av_find_input_format("pulse");
    AVDeviceInfoList *devices = nullptr;
    if (pulse && avdevice_list_input_sources(pulse, nullptr, nullptr, &devices) >= 0) {
        for (int i = 0; i < devices->nb_devices; ++i)
            names.append(QString::fromUtf8(devices->devices[i]->device_name));
    }
    avdevice_free_list_devices(&devices);
    return names;
}

QString RecorderSoundSource::inputName(int input)
{
    if (input <= 0)
        return QString();
    return inputNames().value(input - 1);
}

int RecorderSoundSource::inputVolume(int input)
{
    return platform::SoundInputVolume::read(inputName(input));
}

bool RecorderSoundSource::setInputVolume(int input, int percent)
{
    return platform::SoundInputVolume::write(inputName(input), percent);
}

bool RecorderSoundSource::start(const SoundFormat &format, int input, Sink sink)
{
    stop();
    registerDevices();
    const QString name = inputName(input);
    const QByteArray pulseDevice = name.isEmpty() ? QByteArrayLiteral("default") : name.toUtf8();
    m_stop = false;
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    m_thread =
        std::thread([this, format, pulseDevice, sink = std::move(sink), p = std::move(opened)]() mutable {
            AVFormatContext *context = openInput("pulse", pulseDevice, format);
            if (!context)
                context = openInput("alsa", "default", format);
            p.set_value(context != nullptr);
            if (!context)
                return;
            AVPacket *packet = av_packet_alloc();
            const int bytesPerFrame = 2 * format.channels;
            while (!m_stop && av_read_frame(context, packet) >= 0) {
                // A packet arrives as soon as its last sample is captured (fragments are
                // short); the devices' own stamps guess the latency and start off by up to
                // half a second.
                const int sampleFrames = packet->size / bytesPerFrame;
                const int64_t firstUs = av_gettime() - int64_t(sampleFrames) * 1000000 / format.sampleRate;
                sink(reinterpret_cast<const int16_t *>(packet->data), sampleFrames, firstUs);
                av_packet_unref(packet);
            }
            av_packet_free(&packet);
            avformat_close_input(&context);
        });
    if (!result.get()) {
        m_thread.join();
        return false;
    }
    return true;
}

void RecorderSoundSource::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}
