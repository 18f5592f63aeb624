#pragma once

#include "media/RecorderSettings.h"
#include "media/ScreenRecorder.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace platform {
class GlobalKeyChords;
}

/// Films each play: starts the screen recorder when a play starts (when recording is
/// on), stops and keeps the file when it ends or the program stops, and while a
/// recording runs listens to the global keys Esc (cancel, no file) and Shift+Esc
/// (stop and keep the file).
class PlayRecorder : public QObject
{
    Q_OBJECT
public:
    explicit PlayRecorder(ScreenRecorder &recorder, QObject *parent = nullptr);
    ~PlayRecorder() override;

    // The X display whose keys are grabbed (empty: $DISPLAY).
    void setDisplayName(const QString &displayName);
    void setSettings(const RecorderSettings &settings);

    // The recording of a play started at `start`: the folder, a separator when it has
    // none, then "yyyy_mm_dd__hh_nn_ss.avi".
    static QString fileNameFor(const QString &folder, const QDateTime &start);

public Q_SLOTS:
    void playStarted(); // the play starts now
    void playStartedAt(const QDateTime &start);
    void playFinished();
    // The program stops: a running recording is finished and kept before returning.
    void shutdown();

private:
    void hotKeyPressed(unsigned long keysym, bool shift);
    void recordingFinished();

    ScreenRecorder &m_recorder;
    RecorderSettings m_settings;
    QString m_displayName;
    platform::GlobalKeyChords *m_keys;
};
