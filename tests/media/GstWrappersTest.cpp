// The owning wrappers of media/: each reference is given back exactly once, a bus
// watch gives every message back (each holds a reference to the element that posted
// it), and the caps probe reads sizes the way the video graphs need them.
#include "media/GstBusWatch.h"
#include "media/GstCapsProbe.h"
#include "media/GstInit.h"
#include "media/GstPtr.h"
#include "media/LowresDecoding.h"

#include <atomic>
#include <gtest/gtest.h>

using media::GstPtr;

namespace {

int refs(gpointer object)
{
    return int(GST_OBJECT_REFCOUNT_VALUE(object));
}

class GstWrappers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(media::ensureGstreamer()); }
};

} // namespace

TEST_F(GstWrappers, PointerGivesEachReferenceBackOnce)
{
    // A new element is floating: adopting sinks it without adding a reference.
    auto element = GstPtr<GstElement>::adoptFloating(gst_element_factory_make("identity", nullptr));
    ASSERT_TRUE(element);
    EXPECT_FALSE(g_object_is_floating(element.get()));
    EXPECT_EQ(refs(element.get()), 1);

    // A watcher reference keeps the object alive to count what the pointers do.
    GstElement *raw = element.get();
    gst_object_ref(raw);
    {
        auto shared = GstPtr<GstElement>::share(raw);
        EXPECT_EQ(refs(raw), 3);
        GstPtr<GstElement> moved = std::move(shared);
        EXPECT_FALSE(shared);
        EXPECT_EQ(refs(raw), 3);
        GstPtr<GstElement> assigned;
        assigned = std::move(moved);
        EXPECT_EQ(refs(raw), 3);
    }
    EXPECT_EQ(refs(raw), 2);
    element.reset();
    EXPECT_EQ(refs(raw), 1);
    {
        GstPtr<GstElement> taken(raw); // the watcher's reference
        GstElement *back = taken.release();
        EXPECT_EQ(back, raw);
        EXPECT_EQ(refs(raw), 1);
    }
    gst_object_unref(raw);
}

TEST_F(GstWrappers, PointerReleasesMiniObjectsAndErrors)
{
    GstCaps *caps = gst_caps_new_empty_simple("video/x-raw");
    gst_caps_ref(caps);
    {
        GstPtr<GstCaps> owned(caps);
        EXPECT_EQ(GST_MINI_OBJECT_REFCOUNT_VALUE(caps), 2);
    }
    EXPECT_EQ(GST_MINI_OBJECT_REFCOUNT_VALUE(caps), 1);
    gst_caps_unref(caps);

    GstPtr<GError> error;
    GstPtr<GstElement> bad(gst_parse_launch("nosuchelementhere", error.out()));
    EXPECT_TRUE(error);
    EXPECT_EQ(error->domain, GST_PARSE_ERROR);
}

TEST_F(GstWrappers, BusWatchSeesEveryMessageAndKeepsNoReference)
{
    auto pipeline = GstPtr<GstElement>::adoptFloating(gst_pipeline_new(nullptr));
    GstElement *poster = gst_element_factory_make("identity", nullptr);
    ASSERT_TRUE(gst_bin_add(GST_BIN(pipeline.get()), poster));
    const int before = refs(poster);
    std::atomic<int> seen{0};
    {
        media::GstBusWatch watch(pipeline.get(), [&seen](GstMessage *) { ++seen; });
        for (int i = 0; i < 50; ++i)
            gst_element_post_message(
                poster, gst_message_new_element(GST_OBJECT(poster), gst_structure_new_empty("kiosk-test")));
        EXPECT_EQ(seen.load(), 50);
        // A dropped message that were not given back would keep its poster alive.
        EXPECT_EQ(refs(poster), before);
        const GstPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
        EXPECT_FALSE(gst_bus_have_pending(bus.get())); // nothing collects on the bus
    }
    // Without a watch the bus keeps messages again, and the handler is gone.
    gst_element_post_message(poster,
                             gst_message_new_element(GST_OBJECT(poster), gst_structure_new_empty("late")));
    EXPECT_EQ(seen.load(), 50);
    const GstPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    EXPECT_TRUE(gst_bus_have_pending(bus.get()));
    gst_bus_set_flushing(bus.get(), TRUE);
    EXPECT_EQ(refs(poster), before);
}

TEST_F(GstWrappers, CapsProbeReadsVideoSizes)
{
    struct Row
    {
        const char *caps;
        bool hasSize;
        QSize size;
        QSize display;
    };
    const Row rows[] = {
        {"video/x-raw,width=640,height=480", true, {640, 480}, {640, 480}},
        {"video/x-raw,width=720,height=576,pixel-aspect-ratio=16/15", true, {720, 576}, {768, 576}},
        {"video/mpeg,mpegversion=4,width=320,height=240,pixel-aspect-ratio=1/1",
         true,
         {320, 240},
         {320, 240}},
        {"video/x-raw,width=0,height=480", false, {}, {}},
        {"video/x-raw", false, {}, {}},
        {"audio/x-raw,rate=44100", false, {}, {}},
    };
    for (const Row &row : rows) {
        const GstPtr<GstCaps> caps(gst_caps_from_string(row.caps));
        ASSERT_TRUE(caps) << row.caps;
        const std::optional<media::VideoCaps> video = media::videoCapsOf(caps.get());
        ASSERT_EQ(video.has_value(), row.hasSize) << row.caps;
        if (video) {
            EXPECT_EQ(video->size, row.size) << row.caps;
            EXPECT_EQ(video->displaySize(), row.display) << row.caps;
        }
    }
    EXPECT_FALSE(media::videoCapsOf(nullptr));

    // Through a real pad: the handler runs for each caps event, and goes with the pad.
    auto pipeline = GstPtr<GstElement>::adoptFloating(gst_parse_launch(
        "videotestsrc num-buffers=3 ! video/x-raw,width=160,height=120 ! identity name=i ! fakesink",
        nullptr));
    ASSERT_TRUE(pipeline);
    const GstPtr<GstElement> identity(gst_bin_get_by_name(GST_BIN(pipeline.get()), "i"));
    const GstPtr<GstPad> pad(gst_element_get_static_pad(identity.get(), "sink"));
    std::atomic<int> calls{0};
    QSize seen;
    media::addCapsProbe(pad.get(), [&](GstPad *, const media::VideoCaps &caps) {
        seen = caps.size;
        ++calls;
    });
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    const GstPtr<GstBus> bus(gst_element_get_bus(pipeline.get()));
    const GstPtr<GstMessage> end(gst_bus_timed_pop_filtered(
        bus.get(), 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR)));
    ASSERT_TRUE(end);
    EXPECT_EQ(GST_MESSAGE_TYPE(end.get()), GST_MESSAGE_EOS);
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(seen, QSize(160, 120));
}

TEST_F(GstWrappers, LowresLevelKeepsThePictureAtLeastTheWindowSize)
{
    struct Row
    {
        QSize coded;
        QSize target;
        int level;
    };
    const Row rows[] = {
        {{640, 480}, {640, 480}, 0}, {{640, 480}, {320, 240}, 1}, {{640, 480}, {321, 240}, 0},
        {{640, 480}, {160, 120}, 2}, {{640, 480}, {100, 50}, 2},  {{640, 480}, {0, 0}, 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(media::lowresLevel(row.coded, row.target), row.level)
            << row.coded.width() << "x" << row.coded.height() << " into " << row.target.width() << "x"
            << row.target.height();
    EXPECT_TRUE(media::canDecodeSmaller("avdec_mpeg4"));
    EXPECT_FALSE(media::canDecodeSmaller("avdec_h264"));
    EXPECT_FALSE(media::canDecodeSmaller(nullptr));
}
