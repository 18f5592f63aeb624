#pragma once

#include "app/Hall.h"
#include "cashdesk/OrderSettings.h"
#include "core/Settings.h"
#include "support/OneGameHall.h"

#include <QFile>
#include <QProcess>
#include <QSize>
#include <memory>

/// The hall of the crash tests of a paid play: payment before the play, in cash through
/// the payment dialog, no paper receipt, the history kept in Istr.v17.
inline std::unique_ptr<Hall> openPaidPlayHall(const QString &folder, ProgramClock &clock, EventLog &log,
                                              Prompter &prompter, OrderQuestions &questions)
{
    auto hall = std::make_unique<Hall>(HallEnvironment{folder, QSize(1280, 1024)}, clock, log, prompter,
                                       questions, Hall::Services{});
    hall->loadSettings();
    SettingsData &s = hall->settings();
    s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
    s.CheckBox_IspSposOpl = true;
    s.SpinEdit_KolCopChek = 0;
    s.CheckBox_IstorZakz = true;
    hall->connectDatabase();
    hall->loadCatalogueAndHistory();
    hall->settingsApplied({});
    return hall;
}

#ifdef KIOSK_PAID_PLAY_PROCESS
// The one-game hall written into `folder` (its game plays for three seconds only, so that
// its processes do not long outlive the killed hall), then a kiosk in another process pays
// at `paidAt` for a ten-minute play, plays four minutes of it and is killed with SIGKILL.
// Returns what went wrong, or an empty text.
inline QString interruptPaidPlay(const QString &folder, double paidAt)
{
    if (!writeOneGameHall(folder, 150, paidAt - 30))
        return QStringLiteral("the hall was not written");
    QFile script(QDir(folder).filePath(QStringLiteral("race.sh")));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write("#!/bin/sh\nsleep 3\n") < 0)
        return QStringLiteral("the game was not written");
    script.close();
    QProcess kiosk;
    kiosk.start(QStringLiteral(KIOSK_PAID_PLAY_PROCESS), {folder, QString::number(paidAt, 'f', 10)});
    if (!kiosk.waitForReadyRead(30000) || kiosk.readAllStandardOutput() != "playing\n")
        return QStringLiteral("the kiosk did not play: ") +
               QString::fromLocal8Bit(kiosk.readAllStandardError());
    kiosk.kill(); // SIGKILL
    kiosk.waitForFinished(10000);
    return QString();
}
#endif
