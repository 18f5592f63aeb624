#pragma once

// GStreamer's headers use words that Qt takes as keywords: this header needs
// QT_NO_KEYWORDS (set for every target by kiosk_common_options).
#include <gst/gst.h>
#include <utility>

namespace media {

/// How each GStreamer type gives its reference back. A type without a release here
/// does not compile in a GstPtr.
template <typename T> struct GstRelease;

#define KIOSK_GST_OBJECT_RELEASE(Type)                                                                       \
    template <> struct GstRelease<Type>                                                                      \
    {                                                                                                        \
        static void release(Type *p) { gst_object_unref(p); }                                                \
        static void sinkFloating(Type *p) { gst_object_ref_sink(p); }                                        \
        static void addRef(Type *p) { gst_object_ref(p); }                                                   \
    };
KIOSK_GST_OBJECT_RELEASE(GstObject)
KIOSK_GST_OBJECT_RELEASE(GstElement)
KIOSK_GST_OBJECT_RELEASE(GstBin)
KIOSK_GST_OBJECT_RELEASE(GstPipeline)
KIOSK_GST_OBJECT_RELEASE(GstPad)
KIOSK_GST_OBJECT_RELEASE(GstBus)
KIOSK_GST_OBJECT_RELEASE(GstElementFactory)
KIOSK_GST_OBJECT_RELEASE(GstDevice)
KIOSK_GST_OBJECT_RELEASE(GstDeviceMonitor)
KIOSK_GST_OBJECT_RELEASE(GstTracer)
#undef KIOSK_GST_OBJECT_RELEASE

template <> struct GstRelease<GstCaps>
{
    static void release(GstCaps *p) { gst_caps_unref(p); }
    static void addRef(GstCaps *p) { gst_caps_ref(p); }
};
template <> struct GstRelease<GstMessage>
{
    static void release(GstMessage *p) { gst_message_unref(p); }
    static void addRef(GstMessage *p) { gst_message_ref(p); }
};
template <> struct GstRelease<GstSample>
{
    static void release(GstSample *p) { gst_sample_unref(p); }
    static void addRef(GstSample *p) { gst_sample_ref(p); }
};
template <> struct GstRelease<GstStructure>
{
    static void release(GstStructure *p) { gst_structure_free(p); }
};
template <> struct GstRelease<GError>
{
    static void release(GError *p) { g_error_free(p); }
};
template <> struct GstRelease<gchar>
{
    static void release(gchar *p) { g_free(p); }
};
template <> struct GstRelease<GList>
{
    // a list of GstObjects (devices, elements), each holding a reference
    static void release(GList *p) { g_list_free_full(p, gst_object_unref); }
};

/// Sole owner of one GStreamer reference: given back when the pointer dies or is
/// reset, never twice. Floating references (new elements) are sunk when adopted.
template <typename T> class GstPtr
{
public:
    GstPtr() = default;
    // Takes over a full reference (what a "transfer full" call returns).
    explicit GstPtr(T *owned) : m_p(owned) {}
    ~GstPtr() { reset(); }
    GstPtr(const GstPtr &) = delete;
    GstPtr &operator=(const GstPtr &) = delete;
    GstPtr(GstPtr &&other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    GstPtr &operator=(GstPtr &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_p, nullptr));
        return *this;
    }

    // A new object whose reference may be floating (element factories, parsed bins).
    static GstPtr adoptFloating(T *p)
    {
        if (p)
            GstRelease<T>::sinkFloating(p);
        return GstPtr(p);
    }
    // A reference of our own to an object someone else owns (a "transfer none" result).
    static GstPtr share(T *borrowed)
    {
        if (borrowed)
            GstRelease<T>::addRef(borrowed);
        return GstPtr(borrowed);
    }

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Gives the reference to the caller (a "transfer full" argument).
    [[nodiscard]] T *release() { return std::exchange(m_p, nullptr); }
    void reset(T *owned = nullptr)
    {
        if (T *old = std::exchange(m_p, owned))
            GstRelease<T>::release(old);
    }
    // For out-parameters of the C API (GError **): the old value is released first.
    T **out()
    {
        reset();
        return &m_p;
    }

private:
    T *m_p = nullptr;
};

} // namespace media
