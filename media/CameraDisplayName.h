#pragma once

#include <QString>

// A camera name or pipeline as it may be shown (settings list, photo captions, error
// texts): the user and password part of every URL in it ("rtsp://user:secret@cam/")
// and the values of password properties ("user-pw=secret") are left out.
QString cameraDisplayName(const QString &text);
