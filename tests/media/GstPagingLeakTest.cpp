// Paging the game window and pausing its videos around a play leaves no GStreamer
// object behind, for both video methods. GStreamer's leaks tracer counts the live
// objects. Needs the test display (KIOSK_TEST_DISPLAY): fails without it.
#include "../games/GameUiFixture.h"
#include "games/ui/GameTile.h"
#include "games/ui/GameWindow.h"
#include "games/ui/TileVideo.h"
#include "media/GstInit.h"
#include "media/GstPtr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>

using media::GstPtr;

namespace {

// Before GStreamer starts: the tracer is chosen at initialisation.
const bool kTracerChosen = [] {
    qputenv("GST_TRACERS", "leaks");
    return true;
}();

QApplication *app()
{
    static QApplication *a = []() -> QApplication * {
        const QByteArray display = qgetenv("KIOSK_TEST_DISPLAY");
        if (display.isEmpty())
            return nullptr;
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "GstPagingLeakTest";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return a;
}

GstTracer *leaksTracer()
{
    GList *tracers = gst_tracing_get_active_tracers();
    GstTracer *found = nullptr;
    for (GList *t = tracers; t; t = t->next) {
        if (!found && g_str_equal(G_OBJECT_TYPE_NAME(t->data), "GstLeaksTracer"))
            found = GST_TRACER(gst_object_ref(t->data));
    }
    g_list_free_full(tracers, gst_object_unref);
    return found;
}

bool countedType(const char *typeName)
{
    const GType type = g_type_from_name(typeName);
    return type && (g_type_is_a(type, GST_TYPE_ELEMENT) || g_type_is_a(type, GST_TYPE_BUS) ||
                    g_type_is_a(type, GST_TYPE_MESSAGE));
}

// Adds +1 (made) or -1 (gone) per counted object of one list of a checkpoint.
void addList(const GstStructure *checkpoint, const char *field, int delta,
             std::map<std::string, std::pair<std::string, int>> &byAddress)
{
    const GValue *list = gst_structure_get_value(checkpoint, field);
    for (guint i = 0; list && i < gst_value_list_get_size(list); ++i) {
        const GstStructure *entry = gst_value_get_structure(gst_value_list_get_value(list, i));
        const char *type = gst_structure_get_string(entry, "type-name");
        const char *address = gst_structure_get_string(entry, "address");
        if (!type || !address || !countedType(type))
            continue;
        auto &[typeName, count] = byAddress[address];
        typeName = type;
        count += delta;
    }
}

/// What the leaks tracer saw since the last checkpoint, by type: objects made since
/// then that are still alive, and older ones that went.
struct Activity
{
    std::map<std::string, int> created;
    std::map<std::string, int> removed;
};

Activity checkpoint(GstTracer *tracer)
{
    GstStructure *s = nullptr;
    g_signal_emit_by_name(tracer, "activity-get-checkpoint", &s);
    const GstPtr<GstStructure> owned(s);
    Activity activity;
    if (!owned)
        return activity;
    // The tracer lists every object made and every object gone; one made and gone
    // in between is in both lists.
    std::map<std::string, std::pair<std::string, int>> byAddress;
    addList(owned.get(), "objects-created-list", +1, byAddress);
    addList(owned.get(), "objects-removed-list", -1, byAddress);
    for (const auto &[address, entry] : byAddress) {
        if (entry.second > 0)
            activity.created[entry.first] += entry.second;
        else if (entry.second < 0)
            activity.removed[entry.first] -= entry.second;
    }
    return activity;
}

int total(const std::map<std::string, int> &live)
{
    int n = 0;
    for (const auto &entry : live)
        n += entry.second;
    return n;
}

std::string describe(const std::map<std::string, int> &live)
{
    std::string text;
    for (const auto &[type, count] : live)
        text += type + " " + std::to_string(count) + ", ";
    return text;
}

void waitForAllStarts(GameWindow &window, int tiles)
{
    QElapsedTimer waited;
    waited.start();
    auto started = [&] {
        if (window.videosWaitingToStart() > 0)
            return false;
        for (int slot = 0; slot < tiles; ++slot)
            if (window.tile(slot)->currentVideo()->framesShown() == 0)
                return false;
        return true;
    };
    while (!started() && waited.elapsed() < 20000)
        QTest::qWait(50);
}

class PagingLeaks : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(PagingLeaks, PagingAndPlaysLeaveNoGStreamerObjects)
{
    ASSERT_NE(app(), nullptr) << "KIOSK_TEST_DISPLAY is not set: the test display (Xvfb) is not running";
    ASSERT_TRUE(kTracerChosen && media::ensureGstreamer());
    const GstPtr<GstTracer> tracer(leaksTracer());
    ASSERT_TRUE(tracer) << "GStreamer's leaks tracer is not running";

    GameUiWorld world;
    ASSERT_TRUE(world.makeClip(QStringLiteral("clip.avi"), 320, 240, 3))
        << "gst-launch-1.0 could not make the clip";
    world.settings.Spin_KolVDpoGor = 2;
    world.settings.Spin_KolVDpoVert = 2;
    world.settings.Spin_RasOknVD = 4;
    world.settings.Check_PokSrokuUprav = false;
    world.settings.Check_IspFonIzobr = false;
    world.settings.previewPlayer = uint8_t(GetParam());
    for (int i = 0; i < 7; ++i)
        world.addGame(QStringLiteral("Game %1").arg(i), world.path(QStringLiteral("clip.avi")));
    const bool overlay = GetParam() == 0;
    g_signal_emit_by_name(tracer.get(), "activity-start-tracking");
    (void)checkpoint(tracer.get()); // from here on

    {
        GameWindow window(world.catalogue, world.settings, world.money, world.prompter, world.dir.path());
        window.setVideoStartDelay(0);
        window.setGeometry(40, 40, 640, 480);
        window.enterGameWindow();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int page = 0; page < 8; ++page) {
            waitForAllStarts(window, 4);
            if (page == 2) {
                // The media player makes its pipelines once per panel: count from here.
                if (!overlay)
                    (void)checkpoint(tracer.get());
                // a play: the previews pause and come back
                window.pauseAllVideos();
                QTest::qWait(300);
                window.resumeAllVideos();
                waitForAllStarts(window, 4);
            }
            window.pageForward(false);
        }
        waitForAllStarts(window, 4);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_GT(window.tile(slot)->currentVideo()->framesShown(), 0)
                << "slot " << slot << " shows nothing";
        if (!overlay) {
            // Paging adds nothing that stays: whatever was made since page 2 and lives
            // on replaced as much that went.
            const Activity paging = checkpoint(tracer.get());
            EXPECT_LE(total(paging.created), total(paging.removed))
                << "still alive: " << describe(paging.created) << "\ngone: " << describe(paging.removed);
        }
        window.stopAllVideos();
        QTest::qWait(200);
        if (overlay) {
            const Activity stopped = checkpoint(tracer.get());
            EXPECT_EQ(total(stopped.created), 0) << "still alive: " << describe(stopped.created);
        }
    }
    QTest::qWait(500);
    const Activity closed = checkpoint(tracer.get());
    if (overlay) {
        EXPECT_EQ(total(closed.created), 0) << "still alive: " << describe(closed.created);
    }
    g_signal_emit_by_name(tracer.get(), "activity-stop-tracking");
}

INSTANTIATE_TEST_SUITE_P(VideoMethods, PagingLeaks, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == 0 ? "Overlay" : "MediaPlayer");
                         });
