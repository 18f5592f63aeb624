#pragma once

#include "media/RecorderSettings.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class Prompter;

/// How a recording ended.
enum class RecordingOutcome
{
    Saved,        // the file is complete under its final name
    Cancelled,    // stopped with cancel: no file
    Aborted,      // the operator refused the default compressor: no file
    FolderFailed, // the folder is missing, not writable or full: no file
    Failed,       // no screen, or the default compressor failed too: no file
};

/// The screen recorder (TScreenCamera): films the whole screen on its own worker
/// thread at the set pace, compresses with the chosen FFmpeg encoder and writes one
/// AVI file, with sound when wanted. The file is written under a temporary name and
/// renamed when complete, so a final name always holds a whole file. Questions go
/// through the prompter on the thread that owns the recorder.
class ScreenRecorder : public QObject
{
    Q_OBJECT
public:
    struct Counters
    {
        int64_t computed = 0; // captures made
        int64_t written = 0;  // frames put into the file
        int64_t skipped = 0;  // frame positions jumped over
    };

    explicit ScreenRecorder(Prompter &prompter, QObject *parent = nullptr);
    ~ScreenRecorder() override; // a running recording is saved

    // The X display filmed (empty: $DISPLAY).
    void setDisplayName(const QString &displayName);
    void applySettings(const RecorderSettings &settings);
    const RecorderSettings &settings() const { return m_settings; }

    // Starts filming into fileName; ignored (false) while a recording runs.
    bool startRecording(const QString &fileName);
    // Asks the running recording to stop and keep its file (stop request 1).
    void stopRecording();
    // Asks the running recording to stop and delete its files (stop request 2).
    void cancelRecording();
    // Blocks until the worker has finished its file (used by an orderly exit).
    void waitUntilIdle();
    bool isRecording() const { return m_recording; }
    Counters counters() const;
    // The temporary name a recording is written under until it is complete.
    static QString temporaryNameFor(const QString &fileName);

Q_SIGNALS:
    void recordingStarted(const QString &fileName);
    void recordingFinished(RecordingOutcome outcome, const QString &fileName);

private:
    enum class StopRequest : int
    {
        None = 0,
        Save = 1,
        Cancel = 2
    };
    enum class Attempt
    {
        Done,
        RetryWithDefault
    };
    struct Question;

    void run(RecorderSettings settings, QString encoder, QString displayName, QString fileName);
    Attempt recordOnce(const RecorderSettings &settings, const QString &encoder, const QString &displayName,
                       const QString &fileName, RecordingOutcome &outcome);
    bool ask(const QString &text);
    void tellFolderUnusable(const QString &fileName);
    bool waitForNextFrame(std::chrono::steady_clock::time_point until);
    void finished(RecordingOutcome outcome, const QString &fileName);

    Prompter &m_prompter;
    RecorderSettings m_settings;
    QString m_displayName;
    std::thread m_worker;
    std::atomic<bool> m_recording{false};
    std::atomic<int> m_stopRequest{0};
    std::atomic<int64_t> m_computed{0};
    std::atomic<int64_t> m_written{0};
    std::atomic<int64_t> m_skipped{0};
    bool m_folderToldThisPlay = false; // worker only
    std::mutex m_wakeMutex;
    std::condition_variable m_wake; // stop requests and answers wake the worker
    std::shared_ptr<Question> m_question;
};
