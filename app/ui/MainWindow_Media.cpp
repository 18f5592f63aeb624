// The main window's part in the media around the game window: the music and the idle
// count follow the operating mode; the advertising and enlarged-video windows open
// when the hall asks for them; "Показать" on the game-window settings page.
#include "MainWindow.h"
#include "app/HallMedia.h"
#include "core/Messages.h"
#include "core/Prompter.h"
#include "games/Catalogue.h"
#include "games/ui/AdvertisingWindow.h"
#include "games/ui/EnlargedVideoWindow.h"
#include "games/ui/GameWindow.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {
constexpr int kMsgShow = 1322; // "Показать"
} // namespace

void MainWindow::buildMedia()
{
    HallMedia &media = m_hall->media();
    // Music and the idle count run in the game window only.
    connect(this, &MainWindow::modeChanged, &media, [&media](uint8_t mode) {
        if (mode == GameWindow)
            media.enterGameWindow();
        else
            media.leaveGameWindow();
    });
    connect(&media, &HallMedia::advertisingDue, this, &MainWindow::showAdvertising);
    connect(&media, &HallMedia::enlargedVideoRequested, this, &MainWindow::showEnlargedVideo);

    // Button_NastrVideoIgru: the enlarged video of the catalogue's first game.
    auto *show = new QPushButton(Msg(kMsgShow));
    show->setObjectName(QStringLiteral("Button_NastrVideoIgru"));
    m_settingsPages->registerControl(show);
    static_cast<QFormLayout *>(m_settingsPages->group("GroupBox_Okna")->layout())->addRow(show);
    connect(show, &QPushButton::clicked, this, [this] {
        m_prompter->ClickSound();
        const QList<Game> &games = m_hall->catalogue().games();
        if (!games.isEmpty() && QFileInfo(games.first().PutVideo).isFile())
            m_hall->showEnlargedVideo(0);
    });
}

AdvertisingWindow *MainWindow::advertisingWindow() const
{
    return m_advertising.data();
}

EnlargedVideoWindow *MainWindow::enlargedVideoWindow() const
{
    return m_enlargedVideo.data();
}

void MainWindow::showAdvertising()
{
    if (m_advertising || m_enlargedVideo)
        return;
    HallMedia &media = m_hall->media();
    auto *window = new AdvertisingWindow(media.advertisingFolder(), m_tiles->method(),
                                         bool(windowFlags() & Qt::WindowStaysOnTopHint), this);
    connect(window, &AdvertisingWindow::noVideos, &media, &HallMedia::advertisingHasNoVideos);
    connect(window, &AdvertisingWindow::closed, this, [this] {
        m_hall->media().advertisingClosed();
        activateWindow(); // the focus back to the main window
    });
    media.advertisingOpened();
    if (!window->open()) {
        window->close();
        return;
    }
    m_advertising = window;
}

void MainWindow::showEnlargedVideo(int gameIndex)
{
    if (m_enlargedVideo || m_advertising)
        return;
    HallMedia &media = m_hall->media();
    auto *window = new EnlargedVideoWindow(m_tiles->enlargedVideoContent(gameIndex), *m_prompter, this);
    connect(window, &EnlargedVideoWindow::closed, this, [this] {
        m_hall->media().enlargedVideoClosed();
        activateWindow();
    });
    media.enlargedVideoOpened();
    if (!window->open()) {
        window->close();
        return;
    }
    m_enlargedVideo = window;
}
