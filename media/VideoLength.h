#pragma once

#include <QString>
#include <chrono>

// Length of a video file in whole seconds (truncated), measured with GStreamer's
// discoverer; 0 when the file cannot be read within the timeout.
int videoLengthSeconds(const QString &path, std::chrono::seconds timeout = std::chrono::seconds(5));
