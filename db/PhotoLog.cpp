#include "db/PhotoLog.h"

#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "db/InstallSettings.h"
#include "db/LogReport.h"
#include "db/MotionDetector.h"
#include "media/CameraDisplayName.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStorageInfo>
#include <QUrl>

PhotoLog::PhotoLog(const QString &dataFolder, const ProgramClock &clock)
    : m_dataFolder(dataFolder), m_clock(clock)
{
}

QString PhotoLog::place(const QString &setting, const QString &dataFolder)
{
    if (setting.size() > 2 && QDir().mkpath(setting))
        return QDir(setting).absolutePath();
    const QString fallback = QDir(dataFolder).filePath(QStringLiteral("fotolog"));
    QDir().mkpath(fallback);
    return fallback;
}

QList<CameraInfo> PhotoLog::cameras() const
{
    QList<CameraInfo> named;
    for (const InstallSettings::CameraPipeline &p : InstallSettings(m_dataFolder).cameraPipelines())
        named.append({p.name, p.pipeline, {}});
    return CameraSource::cameras(named);
}

bool PhotoLog::selectCamera(const QString &storedName)
{
    const QList<CameraInfo> list = cameras();
    m_cameraIndex = CameraSource::indexOf(list, storedName);
    m_haveEarlier = false;
    if (m_cameraIndex < 0) {
        m_camera.close();
        return false;
    }
    m_cameraName = list.at(m_cameraIndex).name;
    return m_camera.open(list.at(m_cameraIndex).pipeline);
}

QImage PhotoLog::captioned(const QImage &frame, double time, int cameraIndex, const QString &cameraName)
{
    QImage out = frame.convertToFormat(QImage::Format_RGB32);
    const QString text = QStringLiteral(" ") +
                         datetime::toQDateTime(time).toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss")) +
                         QStringLiteral(" - ") + QString::number(cameraIndex) + QStringLiteral("-") +
                         cameraDisplayName(cameraName) + QStringLiteral(" ");
    QFont font;
    font.setPointSize(qMax(8, int(out.width() / (cameraName.size() + 40))));
    QPainter p(&out);
    p.setFont(font);
    const QFontMetrics metrics(font, &out);
    const QRect box(1, 1, metrics.horizontalAdvance(text), metrics.height());
    p.fillRect(box, Qt::white);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    return out;
}

bool PhotoLog::FotoLog(double time, const QImage &frame)
{
    if (m_cameraIndex < 0 || frame.isNull())
        return false;
    const QString folder = place(m_placeSetting, m_dataFolder);
    // Below 100 MiB free the photo is skipped, silently.
    if (QStorageInfo(folder).bytesAvailable() <= kMinFreeBytes)
        return false;
    const QImage picture = captioned(frame, time, m_cameraIndex, m_cameraName);
    // The photos show the people at the kiosk: readable by the hall's account only.
    QFile file(QDir(folder).filePath(photoFileName(time)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return picture.save(&file, "JPG");
}

bool PhotoLog::snapshotOnAction(double time)
{
    if (m_cameraIndex < 0)
        return false;
    QImage frame = m_camera.grab(200);
    if (frame.isNull())
        frame = m_camera.lastFrame();
    return FotoLog(time, frame);
}

bool PhotoLog::motionTick(const QImage &frame)
{
    if (m_cameraIndex < 0)
        return false;
    if (!m_haveEarlier) {
        m_earlier = frame;
        m_haveEarlier = true;
        return false;
    }
    m_haveEarlier = false;
    if (frame.isNull() || m_earlier.isNull() || !motion::detected(m_earlier, frame, m_threshold))
        return false;
    return FotoLog(m_clock.currentTime(), frame);
}

bool PhotoLog::motionTick()
{
    if (m_cameraIndex < 0)
        return false;
    return motionTick(m_camera.grab(200));
}

int PhotoLog::prunePhotos(const QString &folder, double now, int days)
{
    const QDateTime cutOff = datetime::toQDateTime(now - days);
    int removed = 0;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : files) {
        if ((f.lastModified() < cutOff || f.size() < 10) && QFile::remove(f.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

QString PhotoLog::firstPhoto(const QString &folder)
{
    QDirIterator it(folder, {QStringLiteral("*.jpg")}, QDir::Files);
    return it.hasNext() ? it.next() : QString();
}

bool PhotoLog::openPhotoLogFolder(const QString &folder, Prompter &prompter)
{
    const QString photo = firstPhoto(folder);
    if (photo.isEmpty())
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(photo));
    prompter.ClickSound();
    return true;
}
