#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

/// Media files made at test time with GStreamer's command-line tool.
namespace mediafiles {

inline bool runGstLaunch(const QStringList &pipeline)
{
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty())
        return false;
    QProcess p;
    p.start(gst, QStringList{QStringLiteral("-q")} + pipeline);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A sine tone of about `ms` milliseconds encoded to MP3 (lamemp3enc).
inline bool makeTone(const QString &path, int ms, int frequency = 440)
{
    const int buffers = std::max(1, ms * 44100 / 1000 / 1024);
    return runGstLaunch({QStringLiteral("audiotestsrc"), QStringLiteral("wave=sine"),
                         QStringLiteral("freq=%1").arg(frequency), QStringLiteral("samplesperbuffer=1024"),
                         QStringLiteral("num-buffers=%1").arg(buffers), QStringLiteral("!"),
                         QStringLiteral("audio/x-raw,rate=44100,channels=1"), QStringLiteral("!"),
                         QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("lamemp3enc"),
                         QStringLiteral("!"), QStringLiteral("filesink"),
                         QStringLiteral("location=") + path}) &&
           QFile(path).size() > 0;
}

// A clip of a moving ball (videotestsrc), MPEG-4 in AVI.
inline bool makeClip(const QString &path, int width, int height, double seconds, int fps = 25)
{
    return runGstLaunch({QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
                         QStringLiteral("num-buffers=%1").arg(int(seconds * fps)), QStringLiteral("!"),
                         QStringLiteral("video/x-raw,width=%1,height=%2,framerate=%3/1")
                             .arg(width)
                             .arg(height)
                             .arg(fps),
                         QStringLiteral("!"), QStringLiteral("avenc_mpeg4"), QStringLiteral("bitrate=800000"),
                         QStringLiteral("!"), QStringLiteral("avimux"), QStringLiteral("!"),
                         QStringLiteral("filesink"), QStringLiteral("location=") + path}) &&
           QFile(path).size() > 0;
}

} // namespace mediafiles
