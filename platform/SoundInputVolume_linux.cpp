#include "platform/SoundInputVolume.h"

#include <QElapsedTimer>
#include <algorithm>
#include <pulse/pulseaudio.h>

namespace platform {

namespace {

constexpr int kTimeoutMs = 2000; // a sound server that does not answer by then is absent

// One short connection to the sound server, driven until each step is done.
class Connection
{
public:
    Connection()
    {
        m_loop = pa_mainloop_new();
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "kiosk-recorder");
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        m_ready = runUntil([this] {
                      const pa_context_state_t state = pa_context_get_state(m_context);
                      return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
                  }) &&
                  pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }
    ~Connection()
    {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }
    bool isReady() const { return m_ready; }
    pa_context *context() { return m_context; }

    // Drives the loop until the operation ends; false on a timeout.
    bool finish(pa_operation *operation)
    {
        if (!operation)
            return false;
        const bool done =
            runUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        if (!done)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return done;
    }

private:
    template <typename Done> bool runUntil(Done done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > kTimeoutMs)
                return false;
            // One turn of the loop, waiting at most 50 ms for the server.
            if (pa_mainloop_prepare(m_loop, 50 * 1000) < 0 || pa_mainloop_poll(m_loop) < 0 ||
                pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    pa_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    bool m_ready = false;
};

struct SourceLevel
{
    bool found = false;
    pa_cvolume volume{};
};

void takeSourceInfo(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *level = static_cast<SourceLevel *>(userdata);
    if (eol == 0 && info) {
        level->found = true;
        level->volume = info->volume;
    }
}

QByteArray sourceName(const QString &inputName)
{
    return inputName.isEmpty() ? QByteArrayLiteral("@DEFAULT_SOURCE@") : inputName.toUtf8();
}

SourceLevel readLevel(Connection &connection, const QByteArray &name)
{
    SourceLevel level;
    connection.finish(
        pa_context_get_source_info_by_name(connection.context(), name.constData(), takeSourceInfo, &level));
    return level;
}

} // namespace

int SoundInputVolume::read(const QString &inputName)
{
    Connection connection;
    if (!connection.isReady())
        return -1;
    const SourceLevel level = readLevel(connection, sourceName(inputName));
    if (!level.found || level.volume.channels == 0)
        return -1;
    const pa_volume_t average = pa_cvolume_avg(&level.volume);
    return int((uint64_t(average) * 100 + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

bool SoundInputVolume::write(const QString &inputName, int percent)
{
    Connection connection;
    if (!connection.isReady())
        return false;
    const QByteArray name = sourceName(inputName);
    SourceLevel level = readLevel(connection, name);
    if (!level.found || level.volume.channels == 0)
        return false;
    const auto value = pa_volume_t(uint64_t(std::clamp(percent, 0, 100)) * PA_VOLUME_NORM / 100);
    pa_cvolume_set(&level.volume, level.volume.channels, value);
    struct Outcome
    {
        bool success = false;
    } outcome;
    const auto done = [](pa_context *, int success, void *userdata) {
        static_cast<Outcome *>(userdata)->success = success != 0;
    };
    return connection.finish(pa_context_set_source_volume_by_name(connection.context(), name.constData(),
                                                                  &level.volume, done, &outcome)) &&
           outcome.success;
}

} // namespace platform
