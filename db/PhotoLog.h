#pragma once

#include "media/CameraSource.h"

#include <QImage>
#include <QString>

class ProgramClock;
class Prompter;

/// The webcam photo log: a captioned JPEG per logged action or on motion, named after
/// the event time, kept in the photo place for the retention days.
class PhotoLog
{
public:
    static constexpr qint64 kMinFreeBytes = 100LL * 1024 * 1024;

    PhotoLog(const QString &dataFolder, const ProgramClock &clock);

    // The chosen folder when its text has more than 2 characters and it exists or can
    // be made; otherwise "fotolog" in the data folder, made when missing.
    static QString place(const QString &setting, const QString &dataFolder);

    // The cameras the settings page offers: the detected video devices, then the
    // pipelines named in kiosk.ini (InstallSettings::cameraPipelines). A camera is
    // stored by its name; show its displayName.
    QList<CameraInfo> cameras() const;
    // Camera change / start-up / apply: binds the camera by stored name; index -1 when
    // it matches no camera of cameras() (then no photos and no motion checks). A
    // stored name is only ever looked up, never run as a pipeline.
    bool selectCamera(const QString &storedName);
    void setCamera(int index, const QString &name)
    {
        m_cameraIndex = index;
        m_cameraName = name;
    }
    void setPlaceSetting(const QString &setting) { m_placeSetting = setting; }
    void setSensitivity(int threshold) { m_threshold = threshold; }
    int cameraIndex() const { return m_cameraIndex; }
    CameraSource &camera() { return m_camera; }

    // FotoLog(T): saves `frame` captioned; false when nothing was saved.
    bool FotoLog(double time, const QImage &frame);
    // The action photo (photo mode "on action"): the camera's current frame.
    bool snapshotOnAction(double time);
    // One tick of Timer_FotoLog: the first of a pair keeps the earlier frame, the
    // second compares; a photo of the later frame on motion. True when one was saved.
    bool motionTick(const QImage &frame);
    bool motionTick(); // with the camera's current frame
    // Timer_FotoLog interval for a check period of N seconds.
    static int motionIntervalMs(int periodS) { return periodS * 1000 / 2; }

    static QImage captioned(const QImage &frame, double time, int cameraIndex, const QString &cameraName);
    // Deletes the "*.jpg" older than now - days or smaller than 10 bytes; returns how many.
    static int prunePhotos(const QString &folder, double now, int days);
    // Button_PokFotoLog: the first "*.jpg" of the place in file-system order, empty if none.
    static QString firstPhoto(const QString &folder);
    // Button_PokFotoLog: opens that photo with the desktop's viewer, then the click
    // sound; nothing when there is none. True when a photo was opened.
    static bool openPhotoLogFolder(const QString &folder, Prompter &prompter);

private:
    QString m_dataFolder;
    const ProgramClock &m_clock;
    QString m_placeSetting;
    CameraSource m_camera;
    int m_cameraIndex = -1;
    QString m_cameraName;
    int m_threshold = 1500;
    bool m_haveEarlier = false; // pair state of the motion timer
    QImage m_earlier;           // ImageFL1
};
