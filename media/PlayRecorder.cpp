#include "media/PlayRecorder.h"

#include "media/RecorderCompressors.h"
#include "media/RecorderSoundSource.h"
#include "platform/GlobalKeyChords.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRecorder)

PlayRecorder::PlayRecorder(ScreenRecorder &recorder, QObject *parent)
    : QObject(parent), m_recorder(recorder), m_keys(new platform::GlobalKeyChords(this))
{
    connect(m_keys, &platform::GlobalKeyChords::pressed, this, &PlayRecorder::hotKeyPressed);
    connect(&m_recorder, &ScreenRecorder::recordingFinished, this, &PlayRecorder::recordingFinished);
}

PlayRecorder::~PlayRecorder()
{
    shutdown();
}

void PlayRecorder::setDisplayName(const QString &displayName)
{
    m_displayName = displayName;
    m_recorder.setDisplayName(displayName);
}

void PlayRecorder::setSettings(const RecorderSettings &settings)
{
    m_settings = settings;
    if (!settings.enabled)
        return;
    m_recorder.applySettings(settings);
    RecorderCompressors::list();   // probes the encoders now rather than at a play's start
    if (settings.soundVolume >= 0) // the input's level; an input without one stays as it is
        RecorderSoundSource::setInputVolume(settings.soundInput, settings.soundVolume);
}

QString PlayRecorder::fileNameFor(const QString &folder, const QDateTime &start)
{
    // A folder written the Windows way ("D:\\rec") keeps its own separator.
    const bool backslashes = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
    QString name = folder;
    if (!name.endsWith(QLatin1Char('/')) && !name.endsWith(QLatin1Char('\\')))
        name += backslashes ? QLatin1Char('\\') : QLatin1Char('/');
    return name + start.toString(QStringLiteral("yyyy_MM_dd__hh_mm_ss")) + QStringLiteral(".avi");
}

void PlayRecorder::playStarted()
{
    playStartedAt(QDateTime::currentDateTime());
}

void PlayRecorder::playStartedAt(const QDateTime &start)
{
    if (!m_settings.enabled || m_recorder.isRecording())
        return;
    if (!m_recorder.startRecording(fileNameFor(m_settings.folder, start)))
        return;
    // The keys are grabbed only while filming, so Esc works normally otherwise.
    if (!m_keys->start({platform::GlobalKeyChords::kEscape}, m_displayName))
        qCWarning(lcRecorder) << "no X display for the recording's hot keys";
}

void PlayRecorder::playFinished()
{
    m_recorder.stopRecording();
}

void PlayRecorder::shutdown()
{
    m_keys->stop();
    m_recorder.stopRecording();
    m_recorder.waitUntilIdle();
}

void PlayRecorder::hotKeyPressed(unsigned long keysym, bool shift)
{
    if (keysym != platform::GlobalKeyChords::kEscape || !m_recorder.isRecording())
        return;
    if (shift)
        m_recorder.stopRecording();
    else
        m_recorder.cancelRecording();
}

void PlayRecorder::recordingFinished()
{
    if (!m_recorder.isRecording()) // not when the next play's recording already runs
        m_keys->stop();
}
