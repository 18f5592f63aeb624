#include "media/ScreenRecorder.h"

#include "core/Prompter.h"
#include "media/RecorderAviFile.h"
#include "media/RecorderCompressors.h"
#include "media/RecorderFrameClock.h"
#include "media/RecorderSoundSource.h"
#include "media/RecorderTexts.h"
#include "platform/ScreenGrab.h"
#include "platform/ThreadPriority.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>

Q_LOGGING_CATEGORY(lcRecorder, "kiosk.recorder")

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int64_t wallClockUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The reverse-colour filter: every colour channel becomes its complement.
void reverseColours(uint8_t *pixels, int bytesPerLine, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<uint32_t *>(pixels + size_t(y) * size_t(bytesPerLine));
        for (int x = 0; x < width; ++x)
            line[x] ^= 0x00ffffffu;
    }
}

} // namespace

struct ScreenRecorder::Question
{
    std::mutex mutex;
    bool answered = false;
    bool yes = false;
};

ScreenRecorder::ScreenRecorder(Prompter &prompter, QObject *parent) : QObject(parent), m_prompter(prompter) {}

ScreenRecorder::~ScreenRecorder()
{
    stopRecording();
    waitUntilIdle();
}

void ScreenRecorder::setDisplayName(const QString &displayName)
{
    m_displayName = displayName;
}

void ScreenRecorder::applySettings(const RecorderSettings &settings)
{
    m_settings = settings;
}

QString ScreenRecorder::temporaryNameFor(const QString &fileName)
{
    return fileName + QStringLiteral(".part");
}

bool ScreenRecorder::startRecording(const QString &fileName)
{
    if (m_recording)
        return false;
    if (m_worker.joinable())
        m_worker.join();
    const RecorderSettings settings = m_settings.bounded();
    const QList<RecorderCompressor> &compressors = RecorderCompressors::list();
    const QString encoder = settings.compressor >= 0 && settings.compressor < compressors.size()
                                ? compressors.at(settings.compressor).name
                                : QString();
    m_stopRequest = int(StopRequest::None);
    m_computed = 0;
    m_written = 0;
    m_skipped = 0;
    m_folderToldThisPlay = false;
    m_recording = true;
    m_worker = std::thread(&ScreenRecorder::run, this, settings, encoder, m_displayName, fileName);
    Q_EMIT recordingStarted(fileName);
    return true;
}

void ScreenRecorder::stopRecording()
{
    {
        std::lock_guard lock(m_wakeMutex); // a worker about to wait cannot miss the request
        int none = int(StopRequest::None);
        m_stopRequest.compare_exchange_strong(none, int(StopRequest::Save));
    }
    m_wake.notify_all();
}

void ScreenRecorder::cancelRecording()
{
    {
        std::lock_guard lock(m_wakeMutex);
        m_stopRequest = int(StopRequest::Cancel);
    }
    m_wake.notify_all();
}

void ScreenRecorder::waitUntilIdle()
{
    if (m_worker.joinable())
        m_worker.join();
}

ScreenRecorder::Counters ScreenRecorder::counters() const
{
    return Counters{m_computed, m_written, m_skipped};
}

void ScreenRecorder::run(RecorderSettings settings, QString encoder, QString displayName, QString fileName)
{
    RecordingOutcome outcome = RecordingOutcome::Failed;
    // A refused compressor may be replaced by the default one; the recording then starts over.
    while (recordOnce(settings, encoder, displayName, fileName, outcome) == Attempt::RetryWithDefault)
        encoder = RecorderCompressors::defaultName();
    finished(outcome, fileName);
}

ScreenRecorder::Attempt ScreenRecorder::recordOnce(const RecorderSettings &settings, const QString &encoder,
                                                   const QString &displayName, const QString &fileName,
                                                   RecordingOutcome &outcome)
{
    const QString defaultEncoder = RecorderCompressors::defaultName();
    QString encoderName = encoder;
    if (encoderName.isEmpty()) {
        if (!ask(recorderText(RecorderText::NoCompressorUseDefault))) {
            outcome = RecordingOutcome::Aborted;
            return Attempt::Done;
        }
        encoderName = defaultEncoder;
    }
    // Offers the default compressor after a failure of another one.
    const auto fallBack = [&](RecorderText problem) {
        if (encoderName == defaultEncoder) {
            outcome = RecordingOutcome::Failed;
            return Attempt::Done;
        }
        if (ask(recorderText(problem) + QLatin1Char('\n') + recorderText(RecorderText::UseDefaultCompressor)))
            return Attempt::RetryWithDefault;
        outcome = RecordingOutcome::Aborted;
        return Attempt::Done;
    };

    if (QFileInfo(fileName).isRelative()) { // e.g. a folder kept from another system, "C:\\"
        tellFolderUnusable(fileName);
        outcome = RecordingOutcome::FolderFailed;
        return Attempt::Done;
    }
    platform::ScreenGrab screen;
    if (!screen.open(displayName)) {
        qCWarning(lcRecorder) << "no X display to record";
        outcome = RecordingOutcome::Failed;
        return Attempt::Done;
    }
    const std::optional<SoundFormat> sound =
        settings.recordSound ? std::optional(RecorderSoundFormats::at(settings.soundFormat)) : std::nullopt;
    RecorderAviFile file;
    const QString temporaryName = temporaryNameFor(fileName);
    const RecorderAviFile::VideoFormat format{encoderName,          screen.width(),   screen.height(),
                                              settings.playbackFps, settings.quality, settings.keyFrameEvery};
    RecorderAviFile::Status status = file.open(temporaryName, format, sound);
    if (status == RecorderAviFile::Status::FolderFailed) {
        tellFolderUnusable(fileName);
        outcome = RecordingOutcome::FolderFailed;
        return Attempt::Done;
    }
    if (status == RecorderAviFile::Status::EncoderRefused)
        return fallBack(RecorderText::CompressorRefusesSize);
    if (status != RecorderAviFile::Status::Ok)
        return fallBack(RecorderText::CompressorFailed);

    platform::setCurrentThreadPriority(settings.threadPriority);
    const Clock::time_point start = Clock::now();
    file.setStartTime(wallClockUs());
    RecorderSoundSource soundSource;
    if (sound && !soundSource.start(*sound, settings.soundInput,
                                    [&file](const int16_t *samples, int frames, int64_t firstUs) {
                                        file.writeSound(samples, frames, firstUs);
                                    })) {
        qCWarning(lcRecorder) << "no sound input; recording the picture only";
    }

    RecorderFrameClock frameClock(settings.frameMs);
    bool screenLost = false;
    while (m_stopRequest == int(StopRequest::None)) {
        const Clock::time_point captureStart = Clock::now();
        const int64_t elapsedMs = std::chrono::duration_cast<milliseconds>(captureStart - start).count();
        if (!screen.grab(settings.recordCursor)) {
            screenLost = true;
            break;
        }
        if (settings.colourFilter == ColourFilter::Reverse)
            reverseColours(screen.pixels(), screen.bytesPerLine(), screen.width(), screen.height());
        if (const std::optional<int64_t> frame = frameClock.place(elapsedMs)) {
            status = file.writeFrame(screen.pixels(), screen.bytesPerLine(), *frame);
            if (status != RecorderAviFile::Status::Ok)
                break;
        }
        m_computed = frameClock.computed();
        m_written = frameClock.written();
        m_skipped = frameClock.skipped();
        // The next capture is due at the next whole frame time from the start: a late
        // wake-up is not carried over to the following frames (a pace measured from each
        // capture drifts, and every frame time it drifts by is a skipped frame).
        const milliseconds period(settings.frameMs);
        waitForNextFrame(start + period * ((captureStart - start) / period + 1));
    }
    soundSource.stop();

    if (m_stopRequest == int(StopRequest::Cancel)) {
        file.abandon();
        outcome = RecordingOutcome::Cancelled;
        return Attempt::Done;
    }
    if (screenLost) {
        qCWarning(lcRecorder) << "the screen could not be captured any more";
        file.abandon();
        outcome = RecordingOutcome::Failed;
        return Attempt::Done;
    }
    if (status == RecorderAviFile::Status::Ok)
        status = file.finish();
    if (status == RecorderAviFile::Status::Ok) {
        QFile::remove(fileName);
        if (!QFile::rename(temporaryName, fileName)) {
            QFile::remove(temporaryName);
            status = RecorderAviFile::Status::FolderFailed;
        }
    }
    switch (status) {
    case RecorderAviFile::Status::Ok:
        QMetaObject::invokeMethod(
            this, [this] { m_prompter.ShowInformation(recorderText(RecorderText::RecordingSaved)); },
            Qt::QueuedConnection);
        outcome = RecordingOutcome::Saved;
        return Attempt::Done;
    case RecorderAviFile::Status::FolderFailed:
        file.abandon();
        tellFolderUnusable(fileName);
        outcome = RecordingOutcome::FolderFailed;
        return Attempt::Done;
    case RecorderAviFile::Status::EncoderRefused:
    case RecorderAviFile::Status::EncodingFailed:
        break;
    }
    file.abandon();
    return fallBack(RecorderText::CompressorFailed);
}

bool ScreenRecorder::ask(const QString &text)
{
    // The box is shown by the owner's thread; this thread waits for the answer, or
    // gives up as "No" when the recording is stopped meanwhile.
    auto question = std::make_shared<Question>();
    QMetaObject::invokeMethod(
        this,
        [this, question, text] {
            const bool yes = m_prompter.AskYesNo(text, Prompter::Sound::Warning);
            std::lock_guard lock(question->mutex);
            question->answered = true;
            question->yes = yes;
        },
        Qt::QueuedConnection);
    for (;;) {
        {
            std::lock_guard lock(question->mutex);
            if (question->answered)
                return question->yes;
        }
        if (m_stopRequest != int(StopRequest::None))
            return false;
        std::unique_lock lock(m_wakeMutex);
        m_wake.wait_for(lock, milliseconds(50));
    }
}

void ScreenRecorder::tellFolderUnusable(const QString &fileName)
{
    if (m_folderToldThisPlay)
        return;
    m_folderToldThisPlay = true;
    // The folder as the operator set it, also when it is no folder of this system.
    const qsizetype cut =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const QString folder = cut > 0 ? fileName.left(cut) : fileName;
    qCWarning(lcRecorder) << "cannot write a recording into" << folder;
    QMetaObject::invokeMethod(
        this,
        [this, folder] { m_prompter.ShowWarning(recorderText(RecorderText::FolderUnusable).arg(folder)); },
        Qt::QueuedConnection);
}

bool ScreenRecorder::waitForNextFrame(Clock::time_point until)
{
    std::unique_lock lock(m_wakeMutex);
    return !m_wake.wait_until(lock, until, [this] { return m_stopRequest != int(StopRequest::None); });
}

void ScreenRecorder::finished(RecordingOutcome outcome, const QString &fileName)
{
    m_recording = false;
    QMetaObject::invokeMethod(
        this, [this, outcome, fileName] { Q_EMIT recordingFinished(outcome, fileName); },
        Qt::QueuedConnection);
}
