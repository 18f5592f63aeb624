#pragma once

#include <QSize>
#include <QString>
#include <chrono>

// Length of a video file in whole seconds (truncated), measured with GStreamer's
// discoverer; 0 when the file cannot be read within the timeout.
int videoLengthSeconds(const QString &path, std::chrono::seconds timeout = std::chrono::seconds(5));

// Display size of the first video stream of a file (the pixel aspect applied to the
// width), measured the same way; empty when the file cannot be read.
QSize videoDisplaySize(const QString &path, std::chrono::seconds timeout = std::chrono::seconds(5));
