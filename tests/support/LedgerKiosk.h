#pragma once

#include "app/Hall.h"
#include "app/HallLedger.h"
#include "cashdesk/Orders.h"
#include "core/LocalClock.h"
#include "db/Database.h"
#include "db/FirebirdFixture.h"
#include "db/InstallSettings.h"
#include "support/OrderScript.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <memory>

/// One kiosk of the hall: its own data folder, workstation name and connection.
struct Kiosk
{
    QTemporaryDir ownDir;
    QString folder = ownDir.path(); // another folder for a kiosk that starts again
    LocalClock clock;
    ScriptedPrompter prompter;
    ScriptedQuestions questions;
    RecordingEventLog log;
    std::unique_ptr<Database> db;
    std::unique_ptr<Hall> hall;
    Game game;

    bool open(const FirebirdServer &server, const QString &path, int port, const QString &workstation)
    {
        InstallSettings(folder).set(HallLedger::kWorkstationKey, workstation);
        db = std::make_unique<Database>(prompter, clock);
        db->setCredentials(server.user, server.password);
        hall = std::make_unique<Hall>(HallEnvironment{folder, QSize(1280, 1024)}, *db, log, prompter,
                                      questions, Hall::Services{db.get(), nullptr});
        hall->loadSettings();
        SettingsData &s = hall->settings();
        s.databaseMode = 2;
        s.Edit_IPServer = server.host;
        s.SpinEdit_Portt = port;
        s.Edit_FileBD = path;
        s.CheckBox_IstorZakz = true;
        s.SpinEdit_KolCopChek = 0;
        s.CheckBox_IspSposOpl = false; // no payment dialog: cash as due
        s.CheckBox_IspDK = false;
        if (!hall->connectDatabase())
            return false;
        hall->loadCatalogueAndHistory();
        game.Name = QStringLiteral("Гонки");
        game.CenaVrem = 100;
        return hall->serverMode() && hall->ledger();
    }

    // A payment before the play, as the game session makes it: the order, then the save.
    int32_t sell(double price)
    {
        double due = price;
        if (hall->orders().payForPlay(due, game, 0) != PayOutcome::Paid)
            return 0;
        hall->orders().saveHistory();
        return hall->orders().history().orders.constLast().NChet;
    }
};
