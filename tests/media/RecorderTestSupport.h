#pragma once

#include "core/Prompter.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <deque>

// Answers the recorder's questions from a script and keeps every text it was shown.
class ScriptedPrompter : public Prompter
{
public:
    std::deque<bool> answers; // the next answers to AskYesNo; "No" when empty
    QStringList asked;
    QStringList warnings;
    QStringList informations;
    int clicks = 0;

    void ShowWarning(const QString &text) override { warnings.append(text); }
    bool AskYesNo(const QString &text, Sound) override
    {
        asked.append(text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowInformation(const QString &text) override { informations.append(text); }
    void ClickSound() override { ++clicks; }
};

// The X display the tests film: an Xvfb of the test process's own (1280 × 1024),
// started at the first call. On the shared test display other tests' windows and
// pointer moves would show in the film, and a test running at the same time would
// hold the recording's Esc grab or receive the keys pressed here.
QString testDisplay();

// The arrow pointer on the root window of a display, for as long as it lives.
class RootPointer
{
public:
    explicit RootPointer(const QString &display);
    ~RootPointer();
    RootPointer(const RootPointer &) = delete;
    RootPointer &operator=(const RootPointer &) = delete;
    bool isShown() const { return m_display != nullptr; }

private:
    void *m_display = nullptr; // the X connection holding the pointer
};

// A 640 × 480 window at the top left of the test display, for as long as it lives:
// a moving ball, or another videotestsrc pattern (e.g. "pattern=solid-color
// foreground-color=0xff202020").
class MovingPicture
{
public:
    explicit MovingPicture(const QString &display,
                           const QStringList &pattern = {QStringLiteral("pattern=ball")});
    ~MovingPicture();
    bool isRunning() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// ffprobe's description of a file's streams (counting decoded frames), by type.
struct ProbedStreams
{
    QJsonObject video;
    QJsonObject audio;
    QString error;
};
ProbedStreams probe(const QString &path);
// A fraction "a/b" as ffprobe writes rates.
double rate(const QString &fraction);
// The mean grey level (0..255) of the first decoded frame, or of a crop of it
// (ffmpeg's "crop=w:h:x:y").
double meanGreyOfFirstFrame(const QString &path, const QString &crop = QString());
// The mean volume in dB of the file's sound.
double meanVolumeDb(const QString &path);
