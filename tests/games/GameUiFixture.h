#pragma once

#include "core/EventLog.h"
#include "core/Money.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "games/Catalogue.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

using ScriptPrompter = ScriptedPrompter;
using RecordingLog = RecordingEventLog;

/// A data folder with a catalogue, settings and money for the game widgets.
struct GameUiWorld
{
    QTemporaryDir dir;
    ManualClock clock{45500.5};
    ScriptPrompter prompter;
    RecordingLog log;
    Money money{1, QLatin1Char('.')};
    SettingsData settings;
    Catalogue catalogue{dir.path(), clock, prompter, log, [](double v) { return std::round(v * 100) / 100; }};

    QString path(const QString &name) const { return dir.filePath(name); }

    void touch(const QString &name, qint64 size = 10) const
    {
        QFile f(path(name));
        f.open(QIODevice::WriteOnly);
        f.resize(size);
    }

    Game &addGame(const QString &name, const QString &video, bool inUse = true)
    {
        Game g;
        g.Name = name;
        g.PutVideo = video;
        g.Ispolz = inUse;
        g.DT_Dob = clock.currentTime() - 100;
        catalogue.games().append(g);
        return catalogue.games().last();
    }

    // A clip made with videotestsrc (a moving ball, so frames differ).
    bool makeClip(const QString &name, int width, int height, int seconds, int fps = 25) const
    {
        const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
        if (gst.isEmpty())
            return false;
        QProcess p;
        p.start(
            gst,
            {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=ball"),
             QStringLiteral("num-buffers=%1").arg(seconds * fps), QStringLiteral("!"),
             QStringLiteral("video/x-raw,width=%1,height=%2,framerate=%3/1").arg(width).arg(height).arg(fps),
             QStringLiteral("!"), QStringLiteral("avenc_mpeg4"), QStringLiteral("bitrate=800000"),
             QStringLiteral("!"), QStringLiteral("avimux"), QStringLiteral("!"), QStringLiteral("filesink"),
             QStringLiteral("location=") + path(name)});
        return p.waitForFinished(60000) && p.exitCode() == 0 && QFile(path(name)).size() > 0;
    }
};
