#include "media/LowresDecoding.h"

#include "media/GstCapsProbe.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace media {

bool canDecodeSmaller(const char *factoryName)
{
    static const char *const kLowres[] = {
        "avdec_mpeg4",     "avdec_h263",      "avdec_mpeg2video", "avdec_mpeg1video", "avdec_msmpeg4",
        "avdec_msmpeg4v2", "avdec_msmpeg4v3", "avdec_wmv1",       "avdec_wmv2",       "avdec_mjpeg"};
    return factoryName && std::any_of(std::begin(kLowres), std::end(kLowres),
                                      [factoryName](const char *n) { return !std::strcmp(n, factoryName); });
}

int lowresLevel(QSize coded, QSize target)
{
    int level = 0;
    while (level < 2 && target.width() > 0 && (coded.width() >> (level + 1)) >= target.width() &&
           (coded.height() >> (level + 1)) >= target.height())
        ++level;
    return level;
}

void decodeNoLargerThan(GstElement *decoder, std::function<QSize(QSize coded)> targetFor)
{
    GstElementFactory *factory = gst_element_get_factory(decoder);
    if (!factory || !canDecodeSmaller(GST_OBJECT_NAME(factory)))
        return;
    const GstPtr<GstPad> input(gst_element_get_static_pad(decoder, "sink"));
    if (!input)
        return;
    addCapsProbe(input.get(), [targetFor = std::move(targetFor)](GstPad *pad, const VideoCaps &caps) {
        const QSize target = targetFor(caps.size);
        const GstPtr<GstElement> owner(gst_pad_get_parent_element(pad));
        if (owner && !target.isEmpty())
            g_object_set(owner.get(), "lowres", lowresLevel(caps.size, target), nullptr);
    });
}

} // namespace media
