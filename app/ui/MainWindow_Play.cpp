// The main window's part in a play: the catalogue, the orders, the game session and
// the global Delete key, built once after the settings are loaded.
#include "MainWindow.h"
#include "access/ModePasswords.h"
#include "cashdesk/Orders.h"
#include "cashdesk/ui/DialogOrderQuestions.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Prompter.h"
#include "core/TextClean.h"
#include "db/Database.h"
#include "db/EventLogWriter.h"
#include "games/Catalogue.h"
#include "games/GameSession.h"
#include "games/ui/GameWindow.h"
#include "games/ui/GamesPage.h"
#include "media/PlayRecorder.h"
#include "media/RecorderSettings.h"
#include "media/ui/RecorderOptionsDialog.h"
#include "platform/GlobalKeys.h"

#include <QAction>
#include <QFormLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void MainWindow::buildPlay()
{
    // The game window's tiles and the games page of the settings.
    m_tiles = new ::GameWindow(m_hall->catalogue(), m_hall->settings(), m_hall->money(), *m_prompter,
                               m_env.dataFolder);
    m_gameWindow->layout()->setContentsMargins(0, 0, 0, 0);
    m_gameWindow->layout()->addWidget(m_tiles);
    m_gamesPage = new GamesPage(m_hall->catalogue(), m_hall->settings(), m_hall->money(), *m_prompter,
                                m_sortState, m_env.dataFolder);
    m_settingsPages->setGamesPage(m_gamesPage);
    connect(m_tiles, &::GameWindow::tileDoubleClicked, this,
            [this](int game) { m_hall->session().launchFromTile(game); });
    connect(m_tiles, &::GameWindow::pagingButtonPressed, m_hall.get(), &Hall::visitorActive);
    connect(m_gamesPage, &GamesPage::showVideoRequested, m_hall.get(), &Hall::showEnlargedVideo);
    // A single click names the current game and takes the focus back to the window.
    connect(m_tiles, &::GameWindow::tileClicked, this, [this](int game) {
        m_hall->tileClicked(game);
        activateWindow();
    });
    connect(m_tiles, &::GameWindow::settingsChanged, this, [this] { m_hall->markSettingsChanged(); });
    connect(m_gamesPage, &GamesPage::settingsChanged, this, [this] { m_hall->markSettingsChanged(); });
    connect(m_gamesPage, &GamesPage::testStartRequested, this,
            [this](int game) { m_hall->session().testStart(game); });
    connect(m_settingsPages->pages(), &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(SettingsPageId::Games))
            m_gamesPage->refreshList();
    });
    // Previews yield to the game.
    connect(&m_hall->session(), &GameSession::videosPause, this, [this] {
        m_tiles->setGameRunning(true);
        m_tiles->pauseAllVideos();
    });
    connect(&m_hall->session(), &GameSession::videosResume, this, [this] {
        m_tiles->setGameRunning(false);
        m_tiles->resumeAllVideos();
    });

    // The game-start password.
    m_hall->session().setPasswordCheck([this] { return !m_passwords->gameStartDenied(); });
    // F1..F12 start the game bound to the key.
    connect(this, &MainWindow::hotKeyPressed, &m_hall->session(),
            [this](int key) { m_hall->session().launchByHotKey(key); });
    // The window comes back to the front after a play.
    connect(&m_hall->session(), &GameSession::stayOnTop, this, &MainWindow::setStayOnTop);
    connect(&m_hall->session(), &GameSession::activateMainWindow, this,
            [this] { timer("Timer_ActivGlForm")->start(); });
    // Delete stops the running play while the game window is shown, even when a game
    // has the keyboard.
    // The recorder's options (Button_ProizZVn) on the game-window page of the settings.
    auto *recorderOptions = new QPushButton(Msg(msg::SettingsModeStatus));
    recorderOptions->setObjectName(QStringLiteral("Button_ProizZVn"));
    m_settingsPages->registerControl(recorderOptions);
    static_cast<QFormLayout *>(m_settingsPages->group("GroupBox_ZapVideo")->layout())
        ->addRow(recorderOptions);
    connect(recorderOptions, &QPushButton::clicked, this, [this] {
        RecorderSettings r = RecorderSettings::from(m_hall->settings());
        if (RecorderOptionsDialog::edit(*m_prompter, r, this)) {
            r.storeInto(m_hall->settings());
            m_hall->playRecorder().setSettings(r);
            m_hall->markSettingsChanged();
        }
    });
    // Ctrl+Space switches full screen on and off in the welcome page and the game window.
    m_keys = new GlobalKeys(this);
    connect(m_keys, &GlobalKeys::pressed, this, [this](unsigned long key) {
        if (key == GlobalKeys::kDelete && m_mode == GameWindow)
            m_hall->session().stopGames(true);
        else if (key == GlobalKeys::kCtrlSpace && (m_mode == GameWindow || m_mode == Welcome))
            toggleFullScreen();
    });
}

void MainWindow::setGameWindowKeys(bool on)
{
    m_hall->session().setGameWindowMode(on);
    if (on)
        m_keys->start({GlobalKeys::kDelete, GlobalKeys::kCtrlSpace});
    else
        m_keys->stop();
}
