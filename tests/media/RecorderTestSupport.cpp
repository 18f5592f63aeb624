#include "RecorderTestSupport.h"

#include "support/PrivateDisplay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

QString testDisplay()
{
    static PrivateDisplay display("1280x1024x24");
    // A connection held for the whole run: an X server resets when its last client
    // leaves, and a client connecting meanwhile is refused (a test then found no display
    // for its pointer once the previous test's window had closed).
    static Display *const keeper =
        display.name().isEmpty() ? nullptr : XOpenDisplay(display.name().constData());
    (void)keeper;
    return QString::fromLatin1(display.name());
}

RootPointer::RootPointer(const QString &display)
{
    Display *x = XOpenDisplay(display.toLocal8Bit().constData());
    if (!x)
        return;
    XDefineCursor(x, DefaultRootWindow(x), XCreateFontCursor(x, XC_left_ptr));
    XSync(x, False);
    m_display = x;
}

RootPointer::~RootPointer()
{
    if (m_display)
        XCloseDisplay(static_cast<Display *>(m_display));
}

MovingPicture::MovingPicture(const QString &display, const QStringList &pattern)
{
    m_process.start(
        QStringLiteral("gst-launch-1.0"),
        QStringList{QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("is-live=true")} +
            pattern +
            QStringList{
                QStringLiteral("!"), QStringLiteral("video/x-raw,width=640,height=480,framerate=25/1"),
                QStringLiteral("!"), QStringLiteral("ximagesink"), QStringLiteral("display=") + display});
    m_process.waitForStarted(5000);
    QThread::msleep(700); // the window is mapped and drawing
}

MovingPicture::~MovingPicture()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

ProbedStreams probe(const QString &path)
{
    ProbedStreams result;
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                   QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"), path});
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0) {
        result.error = QString::fromUtf8(ffprobe.readAllStandardError());
        return result;
    }
    const QJsonArray streams = QJsonDocument::fromJson(ffprobe.readAllStandardOutput())
                                   .object()
                                   .value(QStringLiteral("streams"))
                                   .toArray();
    for (const QJsonValue &s : streams) {
        const QJsonObject stream = s.toObject();
        if (stream.value(QStringLiteral("codec_type")).toString() == QStringLiteral("video"))
            result.video = stream;
        else if (stream.value(QStringLiteral("codec_type")).toString() == QStringLiteral("audio"))
            result.audio = stream;
    }
    result.error = QString::fromUtf8(ffprobe.readAllStandardError());
    return result;
}

double rate(const QString &fraction)
{
    const QStringList parts = fraction.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.at(1).toDouble() == 0)
        return 0;
    return parts.at(0).toDouble() / parts.at(1).toDouble();
}

double meanGreyOfFirstFrame(const QString &path, const QString &crop)
{
    QStringList arguments{QStringLiteral("-v"),        QStringLiteral("error"), QStringLiteral("-i"), path,
                          QStringLiteral("-frames:v"), QStringLiteral("1")};
    if (!crop.isEmpty())
        arguments << QStringLiteral("-vf") << crop;
    arguments << QStringLiteral("-f") << QStringLiteral("rawvideo") << QStringLiteral("-pix_fmt")
              << QStringLiteral("gray") << QStringLiteral("-");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    ffmpeg.waitForFinished(60000);
    const QByteArray grey = ffmpeg.readAllStandardOutput();
    if (grey.isEmpty())
        return -1;
    double sum = 0;
    for (char c : grey)
        sum += uint8_t(c);
    return sum / double(grey.size());
}

double meanVolumeDb(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-i"), path, QStringLiteral("-vn"),
                  QStringLiteral("-af"), QStringLiteral("volumedetect"), QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")});
    ffmpeg.waitForFinished(60000);
    const QString log = QString::fromUtf8(ffmpeg.readAllStandardError());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+|-inf) dB")).match(log);
    if (!m.hasMatch() || m.captured(1) == QStringLiteral("-inf"))
        return -1000;
    return m.captured(1).toDouble();
}
