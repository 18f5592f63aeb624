#include "media/RecorderFrameClock.h"

#include "core/Settings.h"
#include "media/RecorderCompressors.h"
#include "media/RecorderSettings.h"
#include "media/RecorderSoundFormats.h"

#include <gtest/gtest.h>
#include <vector>

// Frame number = elapsed ÷ pace rounded to nearest, halves to even; positions jumped
// over are skipped, a capture landing on a written position is not written again.
TEST(RecorderFrameClock, PlacesFramesByElapsedTime)
{
    struct Case
    {
        const char *what;
        int frameMs;
        std::vector<int64_t> elapsed;
        std::vector<int64_t> written; // -1: not written
        int64_t skipped;
    };
    const Case cases[] = {
        {"on time", 100, {0, 100, 200, 300}, {0, 1, 2, 3}, 0},
        {"slow captures skip positions", 100, {0, 100, 420, 510}, {0, 1, 4, 5}, 2},
        {"halves go to even", 100, {50, 150, 250, 350}, {0, 2, -1, 4}, 2},
        {"early capture lands on the same frame", 100, {0, 30, 60, 140}, {0, -1, 1, -1}, 0},
        {"late first capture counts the frames before it", 40, {130, 160}, {3, 4}, 3},
        {"half-speed pace", 50, {0, 50, 100, 175}, {0, 1, 2, 4}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RecorderFrameClock clock(c.frameMs);
        for (size_t i = 0; i < c.elapsed.size(); ++i) {
            const std::optional<int64_t> frame = clock.place(c.elapsed[i]);
            EXPECT_EQ(frame.value_or(-1), c.written[i]) << "capture " << i;
        }
        EXPECT_EQ(clock.skipped(), c.skipped);
        EXPECT_EQ(clock.computed(), int64_t(c.elapsed.size()));
    }
}

TEST(RecorderCompressors, ListsAviEncodersInNameOrderWithTheDefault)
{
    const QList<RecorderCompressor> &list = RecorderCompressors::list();
    ASSERT_GE(list.size(), 3);
    EXPECT_GE(RecorderCompressors::indexOf(QStringLiteral("msvideo1")), 0);
    EXPECT_GE(RecorderCompressors::indexOf(QStringLiteral("mjpeg")), 0);
    EXPECT_EQ(RecorderCompressors::indexOf(QStringLiteral("no-such-encoder")), -1);
    // Encoders AVI has no code for, or that are not video, stay out.
    for (const char *absent : {"pcm_s16le", "prores_ks", "gif", "libwebp"})
        EXPECT_EQ(RecorderCompressors::indexOf(QLatin1String(absent)), -1) << absent;
    for (qsizetype i = 1; i < list.size(); ++i)
        EXPECT_LT(list.at(i - 1).name, list.at(i).name) << "sorted, without repeats";
    for (const RecorderCompressor &c : list)
        EXPECT_FALSE(c.description.isEmpty()) << c.name.toStdString();
}

TEST(RecorderSoundFormats, TwentyPcmFormatsInListOrder)
{
    struct Case
    {
        int index;
        int rate;
        int channels;
        int bits;
    };
    const Case cases[] = {{0, 8000, 1, 8},  {1, 8000, 2, 8},    {2, 8000, 1, 16},  {3, 8000, 2, 16},
                          {4, 11025, 1, 8}, {10, 22050, 1, 16}, {13, 44100, 2, 8}, {19, 48000, 2, 16},
                          {-3, 8000, 1, 8}, {25, 48000, 2, 16}};
    for (const Case &c : cases) {
        const SoundFormat f = RecorderSoundFormats::at(c.index);
        EXPECT_EQ(f.sampleRate, c.rate) << c.index;
        EXPECT_EQ(f.channels, c.channels) << c.index;
        EXPECT_EQ(f.bits, c.bits) << c.index;
    }
    QStringList texts = RecorderSoundFormats::displayTexts();
    ASSERT_EQ(texts.size(), 20);
    EXPECT_EQ(texts.at(3), QStringLiteral("8000 Hz, 16 Bit, Stereo"));
    EXPECT_EQ(texts.removeDuplicates(), 0);
}

// The recorder's settings travel through the settings file's fields 159..173 unchanged,
// and out-of-range stored values are pulled into range before recording.
TEST(RecorderSettings, RoundTripThroughTheSettingsFields)
{
    RecorderSettings r;
    r.enabled = true;
    r.folder = QStringLiteral("/srv/rec");
    r.threadPriority = 5;
    r.colourFilter = ColourFilter::Reverse;
    r.recompress = true;
    r.recordCursor = false;
    r.compressor = 7;
    r.quality = 4200;
    r.keyFrameEvery = 15;
    r.recordSound = true;
    r.soundFormat = 13;
    r.soundInput = 2;
    r.soundVolume = 70;
    r.frameMs = 40;
    r.playbackFps = 25;
    SettingsData data;
    r.storeInto(data);
    EXPECT_EQ(data.recorderFilterCopy, 1);
    EXPECT_EQ(data.recorderQuality, 4200);
    EXPECT_EQ(data.Edit_ProizZVs, QStringLiteral("/srv/rec"));
    const RecorderSettings back = RecorderSettings::from(data);
    EXPECT_EQ(back.folder, r.folder);
    EXPECT_EQ(back.threadPriority, 5);
    EXPECT_EQ(back.colourFilter, ColourFilter::Reverse);
    EXPECT_EQ(back.recompress, true);
    EXPECT_EQ(back.recordCursor, false);
    EXPECT_EQ(back.compressor, 7);
    EXPECT_EQ(back.keyFrameEvery, 15);
    EXPECT_EQ(back.soundFormat, 13);
    EXPECT_EQ(back.soundInput, 2);
    EXPECT_EQ(back.soundVolume, 70);
    EXPECT_EQ(back.frameMs, 40);
    EXPECT_EQ(back.playbackFps, 25);

    RecorderSettings wild;
    wild.frameMs = 0;
    wild.playbackFps = 0;
    wild.keyFrameEvery = -4;
    wild.quality = 20000;
    wild.threadPriority = 9;
    const RecorderSettings tame = wild.bounded();
    EXPECT_EQ(tame.frameMs, 20);
    EXPECT_EQ(tame.playbackFps, 1);
    EXPECT_EQ(tame.keyFrameEvery, 8);
    EXPECT_EQ(tame.quality, 10000);
    EXPECT_EQ(tame.threadPriority, 6);
}
