// A kiosk's hall in a process of its own for the play-resume test: pays for a play of
// the one-game hall in the folder given as argument, starts it, lets four minutes of
// it pass on its clock, prints "playing" and waits to be killed.
#include "PaidPlayHall.h"
#include "cashdesk/Orders.h"
#include "core/ProgramClock.h"
#include "games/GameSession.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QGuiApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    ManualClock clock(QByteArray(argv[2]).toDouble());
    RecordingEventLog log;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    questions.payments.append(OrderQuestions::Payment{200, 50, 0});
    auto hall = openPaidPlayHall(QString::fromLocal8Bit(argv[1]), clock, log, prompter, questions);
    GameSession &session = hall->session();
    if (!session.launchFromTile(0))
        return 3;
    session.startDelayTick(); // the start delay's tick
    if (session.runningGameName().isEmpty())
        return 4;
    for (int tick = 0; tick < 10; ++tick) { // the watcher notes the time played
        clock.advanceSeconds(24);
        session.watcherTick();
    }
    std::printf("playing\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
