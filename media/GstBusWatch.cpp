#include "media/GstBusWatch.h"

namespace media {

namespace {

GstBusSyncReply dispatch(GstBus *, GstMessage *message, gpointer data)
{
    (*static_cast<GstBusWatch::Handler *>(data))(message);
    // A sync handler that drops a message owns it and must give it back.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

void deleteHandler(gpointer data)
{
    delete static_cast<GstBusWatch::Handler *>(data);
}

} // namespace

GstBusWatch::GstBusWatch(GstElement *pipeline, Handler handler)
{
    watch(pipeline, std::move(handler));
}

void GstBusWatch::watch(GstElement *pipeline, Handler handler)
{
    stop();
    m_bus.reset(gst_element_get_bus(pipeline));
    if (!m_bus)
        return;
    // The bus frees the handler after the last call under way has returned.
    gst_bus_set_sync_handler(m_bus.get(), &dispatch, new Handler(std::move(handler)), &deleteHandler);
}

GstBusWatch::~GstBusWatch()
{
    stop();
}

void GstBusWatch::stop()
{
    if (m_bus)
        gst_bus_set_sync_handler(m_bus.get(), nullptr, nullptr, nullptr);
    m_bus.reset();
}

} // namespace media
