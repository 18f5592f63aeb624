// The kiosk program: one window that runs the whole hall. It takes no arguments.
#include "AccessibleNames.h"
#include "MainWindow.h"
#include "WidgetPrompter.h"
#include "core/Helpers.h"
#include "core/Language.h"
#include "core/LocalClock.h"
#include "core/MessageNumbers.h"
#include "db/ClientShutdown.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "db/InstallSettings.h"
#include "platform/DataFolder.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/StopSignals.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QScreen>

namespace {

/// Answers the questions of objects made before the main window with the window's boxes.
class ForwardingPrompter : public Prompter
{
public:
    void ShowWarning(const QString &text) override
    {
        if (m_target)
            m_target->ShowWarning(text);
        else
            QMessageBox::warning(nullptr, QString(), padded(text));
    }
    bool AskYesNo(const QString &text, Sound sound) override
    {
        if (m_target)
            return m_target->AskYesNo(text, sound);
        return QMessageBox::question(nullptr, QString(), padded(text)) == QMessageBox::Yes;
    }
    void ShowNotice(const QString &text) override
    {
        if (m_target)
            m_target->ShowNotice(text);
        else
            ShowWarning(text);
    }
    void ClickSound() override
    {
        if (m_target)
            m_target->ClickSound();
    }
    void setTarget(Prompter *target) { m_target = target; }

private:
    Prompter *m_target = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every process a game starts stays a descendant of the kiosk, even when its
    // launcher exits, so the play is known by what the kiosk started.
    platform::becomeChildSubreaper();
    // The folder of the program when the hall owns it; an installed program keeps the
    // hall's files in the user's data folder instead of the system's.
    const QString dataFolder = platform::chooseDataFolder(QCoreApplication::applicationDirPath());
    InstallSettings install(dataFolder);

    // 1. One program per computer: a second start says so and ends without touching a file.
    SingleInstance instance(
        install.get(QStringLiteral("instance/name"), QStringLiteral("Vimbo217KioskMainInstance1")));
    if (!instance.acquired()) {
        QMessageBox box(QMessageBox::NoIcon, QString(),
                        QString(15, QLatin1Char(' ')) + QString::fromUtf8("Программа уже запущена") +
                            QString(15, QLatin1Char(' ')) + QLatin1Char('\r'),
                        QMessageBox::Ok);
        box.setObjectName(QStringLiteral("AlreadyRunningBox"));
        box.exec();
        return 1;
    }

    // 2. The application title.
    QApplication::setApplicationName(QStringLiteral("kiosk"));
    QApplication::setApplicationDisplayName(QLatin1String(kProductTitle));
    app.installEventFilter(new AccessibleNames(&app));

    // A system shutdown or a service manager ends the program through the normal stop
    // order, also while a box of the start-up is still open.
    platform::StopSignals stopSignals;
    MainWindow *mainWindow = nullptr;
    bool stopRequested = false;
    QObject::connect(&stopSignals, &platform::StopSignals::stopRequested, &app, [&] {
        stopRequested = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
                dialog->reject();
        if (mainWindow)
            mainWindow->closeWithoutPassword();
    });

    // 3. The program state: clock, database, event log, then the main window. The
    // database client leaves a stop signal to the program's stop order.
    clientshutdown::keepSignalsForTheProgram();
    LocalClock localClock;
    ForwardingPrompter prompter;
    Database database(prompter, localClock);
    EventLogWriter log(database, dataFolder);
    KioskEnvironment env{dataFolder, install.path(),
                         app.primaryScreen() ? app.primaryScreen()->size() : QSize(1280, 1024)};
    database.setCredentials(install.databaseUser(), install.databasePassword());
    MainWindow window(env, database, log, nullptr, KioskServices{&database, &log});
    mainWindow = &window;
    prompter.setTarget(&window.prompter());
    if (window.endRequested())
        return 0; // no server and no local mode wanted
    QObject::connect(&database, &Database::programEndRequested, &window,
                     [&window] { window.closeWithoutPassword(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.runStopOrder(); });
    if (stopRequested) {
        window.runStopOrder();
        return 0;
    }

    // 4. "yazik.txt" may name the language for this start.
    if (const int lang = window.languageFromIndexFile(15); lang >= 0 && lang <= Language::kLast)
        window.setLanguageIndex(lang);

    window.show();
    // 5. The notice about administrator rights: a box, or the pop-up notice when the
    // hall takes its notices that way.
    if (qEnvironmentVariableIsEmpty("KIOSK_NO_START_NOTICE"))
        window.prompter().ShowNotice(Msg(msg::AdministratorRights));
    if (stopRequested) {
        database.closeConnection();
        clientshutdown::finish();
        return 0; // stopped while the notice was open: the stop order has run
    }
    const int code = app.exec();
    // The stop order has run (closing the window or the signal): the connection and
    // then the client end.
    database.closeConnection();
    clientshutdown::finish();
    return code;
}
