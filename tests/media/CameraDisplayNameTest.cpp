// Camera names and pipelines as they are shown: no user or password of a URL, no
// password property value.
#include "media/CameraDisplayName.h"

#include <gtest/gtest.h>

TEST(CameraDisplayName, LeavesOutUserAndPassword)
{
    struct Row
    {
        const char *stored;
        const char *shown;
    };
    const Row rows[] = {
        {"Logitech C270", "Logitech C270"},
        {"rtsp://admin:secret@10.0.0.5/stream", "rtsp://10.0.0.5/stream"},
        {"rtsp://admin@10.0.0.5:554/stream", "rtsp://10.0.0.5:554/stream"},
        {"rtsp://admin:p@ss@cam.local/live", "rtsp://cam.local/live"},        // '@' inside the password
        {"http://user:pw@cam:8080?x=a@b", "http://cam:8080?x=a@b"},           // '@' after the authority stays
        {"rtsp://cam.local/live?user=a@b", "rtsp://cam.local/live?user=a@b"}, // no user-info at all
        {"rtspsrc location=rtsp://u:p@1.2.3.4/s ! decodebin",
         "rtspsrc location=rtsp://1.2.3.4/s ! decodebin"},
        {"rtspsrc location=\"rtsp://u:p@h/a\" ! decodebin", "rtspsrc location=\"rtsp://h/a\" ! decodebin"},
        {"a=http://u:p@h1/ b=rtsp://v:q@h2/", "a=http://h1/ b=rtsp://h2/"}, // every URL
        {"rtspsrc location=rtsp://h/s user-id=admin user-pw=secret ! decodebin",
         "rtspsrc location=rtsp://h/s user-id=admin user-pw=*** ! decodebin"},
        {"souphttpsrc location=http://h/ user-pw=\"two words\"",
         "souphttpsrc location=http://h/ user-pw=***"},
        {"rtsp://:secret@host/", "rtsp://host/"},
        {"", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(cameraDisplayName(QString::fromUtf8(row.stored)), QString::fromUtf8(row.shown))
            << row.stored;
}
