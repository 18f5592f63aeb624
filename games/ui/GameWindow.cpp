#include "games/ui/GameWindow.h"

#include "core/DateTime.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "games/Catalogue.h"
#include "games/ui/OverlayVideo.h"
#include "games/ui/TileArea.h"
#include "games/ui/TileVideo.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kTimerDSInterval = 1000; // ms
// Videos between play() and their first frame at one time. A media player's video
// surface starts in the main thread and gives up when that thread does not answer
// within a second, so only a few may be starting at once; the overlay's pipelines
// preroll on their own threads, but a hundred at once starve each other.
constexpr int kPlayerStartsInFlight = 2;
constexpr int kOverlayStartsInFlight = 4;
constexpr int kDrawnStartsInFlight = 8; // large grids: no native window to create per start
// Up to this many tiles each overlay video has a native window of its own (drawn by
// the X server); larger grids draw their frames in the program, which costs far less
// than a hundred windows and X connections.
constexpr int kWindowedTilesMax = 16;
} // namespace

GameWindow::GameWindow(Catalogue &catalogue, SettingsData &settings, const Money &money, Prompter &prompter,
                       QString workingFolder, QWidget *parent)
    : QWidget(parent), m_catalogue(catalogue), m_settings(settings), m_money(money), m_prompter(prompter),
      m_workingFolder(std::move(workingFolder))
{
    setObjectName(QStringLiteral("Panel33"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SplitterExH2"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    m_area = new TileArea(m_splitter);
    m_line = new QWidget(m_splitter);
    m_line->setObjectName(QStringLiteral("ButtonLabel_ItogSrok"));
    m_line->setMinimumHeight(1);
    m_line->installEventFilter(this);
    m_splitter->addWidget(m_area);
    m_splitter->addWidget(m_line);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    m_back = new QPushButton(QStringLiteral("<--"), m_line);
    m_back->setObjectName(QStringLiteral("Button_DVNazad"));
    m_forward = new QPushButton(QStringLiteral("-->"), m_line);
    m_forward->setObjectName(QStringLiteral("Button_DVVpered"));

    m_timerDS.setObjectName(QStringLiteral("TimerDS"));
    m_timerDS.setInterval(kTimerDSInterval);
    m_timerPaging.setObjectName(QStringLiteral("Timer_AutoLisIgr"));
    m_clickTimer.setSingleShot(true);
    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, &GameWindow::pumpStarts);
    m_stallTimer.setInterval(1000);
    connect(&m_stallTimer, &QTimer::timeout, this, &GameWindow::watchStalls);
    m_startClock.start();

    // the paging buttons, the timers and the splitter
    connect(m_back, &QPushButton::clicked, this, &GameWindow::Button_DVNazadClick);
    connect(m_forward, &QPushButton::clicked, this, &GameWindow::Button_DVVperedClick);
    connect(&m_timerDS, &QTimer::timeout, this, &GameWindow::TimerDSTimer);
    connect(&m_timerPaging, &QTimer::timeout, this, &GameWindow::Timer_AutoLisIgrTimer);
    connect(&m_clickTimer, &QTimer::timeout, this, [this] {
        const int game = m_clickedSlot >= 0 ? m_grid.slotGame(m_clickedSlot) : -1;
        if (game >= 0)
            Q_EMIT tileClicked(game);
    });
    connect(m_splitter, &QSplitter::splitterMoved, this, &GameWindow::splitterMoved);
    connect(m_area, &TileArea::resized, this, &GameWindow::relayout);
}

GameWindow::~GameWindow()
{
    for (GameTile *t : m_tiles)
        if (t && t->currentVideo())
            t->currentVideo()->release();
}

VideoMethod GameWindow::method() const
{
    return m_settings.previewPlayer == 1 ? VideoMethod::MediaPlayer : VideoMethod::Overlay;
}

TileLook GameWindow::look() const
{
    TileLook l;
    l.topHeight = m_settings.Spin_HeVDvt;
    l.bottomHeight = m_settings.Spin_HeVDnt;
    l.topColour = GameTile::colourFrom(m_settings.Color_FonVDv);
    l.bottomColour = GameTile::colourFrom(m_settings.Color_FonVDn);
    l.topFont = GameTile::fontFrom(m_settings.font1);
    l.topTextColour = GameTile::colourFrom(m_settings.font1.Co);
    l.bottomFont = GameTile::fontFrom(m_settings.font2);
    l.bottomTextColour = GameTile::colourFrom(m_settings.font2.Co);
    l.framed = m_settings.Check_OkontPV;
    return l;
}

void GameWindow::loadBackground()
{
    // A missing picture switches the background off for this run, silently.
    QImage picture;
    if (m_settings.Check_IspFonIzobr) {
        const QString name = m_settings.Edit_IspFonIzobrS;
        const QString path = QFileInfo(name).isAbsolute() ? name : QDir(m_workingFolder).filePath(name);
        if (!name.isEmpty() && QFileInfo(path).isFile())
            picture.load(path);
        if (picture.isNull())
            m_settings.Check_IspFonIzobr = false;
    }
    m_area->setPicture(picture, m_settings.Check_IspFonIzobrR, m_settings.Check_IspFonIzobrM);
}

void GameWindow::loadMarks()
{
    const QDir dir(m_workingFolder);
    m_newIcon = QPixmap();
    m_hitIcon = QPixmap();
    if (m_settings.Check_KolDnNew && QFileInfo(dir.filePath(QStringLiteral("new.png"))).isFile())
        m_newIcon.load(dir.filePath(QStringLiteral("new.png")));
    if (m_settings.Check_KolHit && QFileInfo(dir.filePath(QStringLiteral("hit.png"))).isFile())
        m_hitIcon.load(dir.filePath(QStringLiteral("hit.png")));
}

GameTile *GameWindow::ensureTile(int slot)
{
    if (!m_tiles.at(slot)) {
        auto *t = new GameTile(slot, m_area);
        t->setLook(look());
        t->hide();
        m_tiles.at(slot) = t;
    }
    return m_tiles.at(slot);
}

void GameWindow::enterGameWindow()
{
    stopAllVideos();
    m_catalogue.countEnabled();
    m_grid.setLayout({m_settings.Spin_KolVDpoGor, m_settings.Spin_KolVDpoVert, m_settings.Spin_RasOknVD});
    m_grid.setPaging({m_settings.Check_AutoLisIgr, m_settings.pagingOrder == 1});
    loadBackground();
    loadMarks();
    const TileLook tileLook = look();
    for (GameTile *t : m_tiles)
        if (t)
            t->setLook(tileLook);

    const QList<int> built = m_grid.firstPage(m_catalogue.games());
    for (int slot = 0; slot < GameGrid::kTileSlots; ++slot) {
        if (built.contains(slot))
            fillTile(slot, m_grid.slotGame(slot), true);
        else if (m_tiles.at(slot))
            m_tiles.at(slot)->hide(); // an empty position, or a tile of an earlier, larger grid
    }
    relayout();

    if (method() == VideoMethod::Overlay)
        m_timerDS.start();
    m_timerPaging.setInterval(std::max(1, m_settings.Spin_AutoLisIgrI) * 1000);
    if (m_settings.Check_AutoLisIgr)
        m_timerPaging.start();
}

std::pair<QPixmap, QPixmap> GameWindow::marksOf(const Game &game) const
{
    const MarkSettings marks{m_settings.Check_KolDnNew, m_settings.Spin_KolDnNewI, m_settings.Check_KolHit,
                             m_settings.Spin_KolHitI};
    const bool isNew =
        !m_newIcon.isNull() &&
        isNewGame(game, marks, m_workingFolder, datetime::fromQDateTime(QDateTime::currentDateTime()));
    const bool isHit = !m_hitIcon.isNull() && game.Hit;
    return {isNew ? m_newIcon : QPixmap(), isHit ? m_hitIcon : QPixmap()};
}

EnlargedVideoWindow::Content GameWindow::enlargedVideoContent(int gameIndex) const
{
    const Game &game = m_catalogue.games().at(gameIndex);
    EnlargedVideoWindow::Content c;
    c.file = game.PutVideo;
    c.name = game.Name;
    c.note = game.Prim;
    c.prices = GameGrid::priceLine(game, m_money, PriceSuffix(m_settings));
    c.look = look();
    c.method = method();
    std::tie(c.newIcon, c.hitIcon) = marksOf(game);
    return c;
}

void GameWindow::fillTile(int slot, int gameIndex, bool build)
{
    const Game &game = m_catalogue.games().at(gameIndex);
    GameTile *t = ensureTile(slot);
    if (build)
        t->hide();
    t->setGeometry(GameGrid::tileRect(m_area->size(), m_grid.layout(), slot));
    t->setTexts(game.Name, game.Prim, GameGrid::priceLine(game, m_money, PriceSuffix(m_settings)));
    if (auto *overlay = qobject_cast<OverlayVideo *>(t->video(method())))
        overlay->setDrawnByPanel(m_grid.layout().tiles() > kWindowedTilesMax);
    const auto [newIcon, hitIcon] = marksOf(game);
    t->setMarks(newIcon, hitIcon);
    TileVideo *v = t->currentVideo();
    if (!v->property("kioskWired").toBool()) {
        v->setProperty("kioskWired", true);
        connect(v, &TileVideo::clicked, this, &GameWindow::onVideoClicked);
        connect(v, &TileVideo::doubleClicked, this, &GameWindow::onVideoDoubleClicked);
        connect(v, &TileVideo::failed, this, &GameWindow::onVideoFailed);
        connect(v, &TileVideo::startFinished, this, &GameWindow::onStartFinished);
    }
    t->show();
    startVideo(slot);
}

void GameWindow::startVideo(int slot)
{
    if (!m_videosMayStart) {
        m_pending.insert(slot);
        return;
    }
    m_retried.remove(slot);
    queueStart(slot);
}

void GameWindow::startPendingVideos()
{
    if (!isVisible())
        return;
    m_videosMayStart = true;
    QList<int> pending = std::exchange(m_pending, {}).values();
    std::sort(pending.begin(), pending.end()); // row by row, as the tiles were built
    for (int slot : pending)
        queueStart(slot);
}

void GameWindow::setVideoStartPace(int inFlight, int gapMs, int timeoutMs)
{
    m_startInFlight = inFlight;
    m_startGapMs = std::max(0, gapMs);
    m_startTimeoutMs = std::max(1, timeoutMs);
}

void GameWindow::queueStart(int slot)
{
    // A slot given a new game while its earlier start is under way starts again.
    m_starting.remove(slot);
    m_startQueue.removeAll(slot);
    m_startQueue.append(slot);
    if (!m_stallTimer.isActive())
        m_stallTimer.start();
    pumpStarts();
}

void GameWindow::dropStart(int slot)
{
    m_progress.remove(slot);
    m_starting.remove(slot);
    m_startQueue.removeAll(slot);
    m_retried.remove(slot);
}

void GameWindow::watchStalls()
{
    if (m_stallMs <= 0 || m_startsHeld || !isVisible())
        return;
    const qint64 now = m_startClock.elapsed();
    const int tiles = std::min(m_grid.layout().tiles(), GameGrid::kTileSlots);
    for (int slot = 0; slot < tiles; ++slot) {
        GameTile *t = m_tiles.at(slot);
        TileVideo *v = t ? t->currentVideo() : nullptr;
        if (!v || !v->hasPlayer() || m_grid.slotGame(slot) < 0 || m_starting.contains(slot) ||
            m_startQueue.contains(slot)) {
            m_progress.remove(slot);
            continue;
        }
        Progress &p = m_progress[slot];
        const qint64 frames = v->framesShown();
        if (frames != p.frames) {
            p = {frames, now};
        } else if (now - p.since >= m_stallMs) {
            m_progress.remove(slot);
            ++m_restarts;
            queueStart(slot);
        }
    }
}

void GameWindow::onStartFinished(int slot)
{
    if (m_starting.remove(slot)) {
        Q_EMIT videoStarted(slot);
        pumpStarts();
    }
}

void GameWindow::pumpStarts()
{
    // play() may report a failed start at once; that report only asks for one more round.
    if (m_inPump) {
        m_pumpAgain = true;
        return;
    }
    m_inPump = true;
    do {
        m_pumpAgain = false;
        pumpStartsOnce();
    } while (m_pumpAgain);
    m_inPump = false;
}

void GameWindow::pumpStartsOnce()
{
    const qint64 now = m_startClock.elapsed();
    // Starts that showed nothing in time free their place; each is tried once more.
    for (auto it = m_starting.begin(); it != m_starting.end();) {
        if (now - it.value() < m_startTimeoutMs) {
            ++it;
            continue;
        }
        const int slot = it.key();
        it = m_starting.erase(it);
        GameTile *t = m_tiles.at(slot);
        if (t && t->currentVideo() && t->currentVideo()->framesShown() == 0 && !m_retried.contains(slot)) {
            m_retried.insert(slot);
            m_startQueue.append(slot);
        }
    }
    const int inFlight = m_startInFlight > 0                           ? m_startInFlight
                         : method() == VideoMethod::MediaPlayer        ? kPlayerStartsInFlight
                         : m_grid.layout().tiles() > kWindowedTilesMax ? kDrawnStartsInFlight
                                                                       : kOverlayStartsInFlight;
    qint64 wait = -1;
    while (!m_startsHeld && !m_startQueue.isEmpty() && m_starting.size() < inFlight) {
        if (m_lastLaunch >= 0 && now - m_lastLaunch < m_startGapMs) {
            wait = m_startGapMs - (now - m_lastLaunch);
            break;
        }
        const int slot = m_startQueue.takeFirst();
        const int game = m_grid.slotGame(slot);
        GameTile *t = m_tiles.at(slot);
        if (game < 0 || !t || !t->currentVideo())
            continue;
        m_lastLaunch = now;
        m_starting.insert(slot, now);
        Q_EMIT videoStarting(slot);
        t->currentVideo()->play(m_catalogue.games().at(game).PutVideo); // may report its end at once
    }
    // Wake for the next launch or the oldest start's timeout.
    for (qint64 launched : std::as_const(m_starting)) {
        const qint64 left = std::max<qint64>(1, launched + m_startTimeoutMs - m_startClock.elapsed());
        wait = wait < 0 ? left : std::min(wait, left);
    }
    if (wait >= 0)
        m_startTimer.start(int(wait));
    else
        m_startTimer.stop();
}

void GameWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shownOnce = true;
    relayout();
    // The players start only after the window is on screen (a player started
    // earlier may stall waiting for its surface).
    if (!m_videosMayStart)
        QTimer::singleShot(m_startDelayMs, this, &GameWindow::startPendingVideos);
}

void GameWindow::relayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    applyControlLine();
    const int tiles = std::min(m_grid.layout().tiles(), GameGrid::kTileSlots);
    for (int slot = 0; slot < tiles; ++slot)
        if (GameTile *t = m_tiles.at(slot))
            t->setGeometry(GameGrid::tileRect(m_area->size(), m_grid.layout(), slot));
    m_inLayout = false;
}

void GameWindow::applyControlLine()
{
    const bool shown = m_settings.Check_PokSrokuUprav;
    m_line->setVisible(shown);
    if (m_splitter->count() > 1)
        m_splitter->handle(1)->setVisible(shown);
    if (!shown)
        return;
    const int lineHeight = m_settings.controlLineHeight;
    const int total = m_splitter->height();
    if (total > lineHeight && m_splitter->sizes().value(1) != lineHeight)
        m_splitter->setSizes({total - lineHeight - m_splitter->handleWidth(), lineHeight});
    const GameGrid::PagingButtons b = GameGrid::pagingButtons(
        QSize(m_line->width(), lineHeight), m_grid.pagingNeeded(m_catalogue.enabledCount()));
    m_back->setGeometry(b.back);
    m_forward->setGeometry(b.forward);
    m_back->setVisible(b.visible);
    m_forward->setVisible(b.visible);
}

void GameWindow::splitterMoved()
{
    const GameGrid::LineAfterDrag after = GameGrid::lineAfterDrag(m_splitter->sizes().value(1));
    if (after.disableSplitter)
        m_splitter->handle(1)->setEnabled(false);
    m_settings.controlLineHeight = after.height;
    Q_EMIT settingsChanged();
    relayout();
}

void GameWindow::resetControlLine()
{
    m_settings.controlLineHeight = GameGrid::kLineReset;
    Q_EMIT settingsChanged();
    relayout();
}

bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_line && event->type() == QEvent::MouseButtonDblClick) {
        resetControlLine();
        return true;
    }
    if (watched == m_line && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &GameWindow::applyControlLine, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void GameWindow::refill(const QList<int> &refilled)
{
    const int tiles = std::min(m_grid.layout().tiles(), GameGrid::kTileSlots);
    for (int slot = 0; slot < tiles; ++slot) {
        if (refilled.contains(slot)) {
            fillTile(slot, m_grid.slotGame(slot), false);
        } else if (GameTile *t = m_tiles.at(slot)) {
            // No game could be placed here: no stale game stays on show.
            dropStart(slot);
            if (t->currentVideo())
                t->currentVideo()->release();
            t->hide();
        }
    }
}

void GameWindow::pageForward(bool automatic)
{
    if (m_gameRunning)
        return;
    QList<int> refilled;
    const int tiles = std::min(m_grid.layout().tiles(), GameGrid::kTileSlots);
    if (m_grid.pageForward(m_catalogue.games(), m_catalogue.enabledCount(), automatic, tiles, refilled))
        refill(refilled);
}

void GameWindow::pageBack()
{
    if (m_gameRunning)
        return;
    QList<int> refilled;
    const int tiles = std::min(m_grid.layout().tiles(), GameGrid::kTileSlots);
    if (m_grid.pageBack(m_catalogue.games(), m_catalogue.enabledCount(), tiles, refilled))
        refill(refilled);
}

void GameWindow::Button_DVVperedClick()
{
    if (m_gameRunning)
        return;
    pageForward(false);
    Q_EMIT pagingButtonPressed();
}

void GameWindow::Button_DVNazadClick()
{
    if (m_gameRunning)
        return;
    pageBack();
    Q_EMIT pagingButtonPressed();
}

void GameWindow::Timer_AutoLisIgrTimer()
{
    if (!m_gameRunning)
        pageForward(true);
}

void GameWindow::TimerDSTimer()
{
    // Every slot with a graph is polled (a slot without one does not end the round).
    for (GameTile *t : m_tiles)
        if (t && t->currentVideo() && t->currentVideo()->hasPlayer())
            t->currentVideo()->pollLoop();
}

void GameWindow::stopAllVideos()
{
    m_grid.forgetAll();
    m_pending.clear();
    m_startQueue.clear();
    m_starting.clear();
    m_retried.clear();
    m_progress.clear();
    m_startTimer.stop();
    m_stallTimer.stop();
    for (GameTile *t : m_tiles)
        if (t && t->currentVideo())
            t->currentVideo()->release();
    m_timerDS.stop();
    m_timerPaging.stop(); // no paging outside the game window
    m_clickTimer.stop();
}

void GameWindow::pauseAllVideos()
{
    m_startsHeld = true;
    for (GameTile *t : m_tiles)
        if (t && t->currentVideo())
            t->currentVideo()->pause();
}

void GameWindow::resumeAllVideos()
{
    for (GameTile *t : m_tiles)
        if (t && t->currentVideo() && t->currentVideo()->hasPlayer())
            t->currentVideo()->resume();
    m_startsHeld = false;
    m_progress.clear(); // the paused time is no stall
    pumpStarts();
}

void GameWindow::onVideoClicked(int slot)
{
    if (slot > GameGrid::kTileSlots)
        return;
    m_clickedSlot = slot;
    m_clickTimer.start(QApplication::doubleClickInterval());
}

void GameWindow::onVideoDoubleClicked(int slot)
{
    m_clickTimer.stop(); // the click waiting for its double-click time does nothing more
    if (slot > GameGrid::kTileSlots)
        return;
    const int game = m_grid.slotGame(slot);
    if (game >= 0)
        Q_EMIT tileDoubleClicked(game);
}

void GameWindow::onVideoFailed(const QString &text)
{
    Q_EMIT videoFailed(text);
    if (m_settings.CheckBox_PokPedpr)
        m_prompter.ShowWarning(text);
}
