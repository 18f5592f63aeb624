#include "games/ui/AdvertisingWindow.h"

#include "games/ui/TileVideo.h"
#include "media/RandomFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <cstdlib>

namespace {
constexpr const char *kVideoMask = "*.avi";
constexpr int kTimerDSInterval = 1000;
} // namespace

AdvertisingWindow::AdvertisingWindow(QString folder, VideoMethod method, bool stayOnTop, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_folder(std::move(folder)), m_method(method)
{
    setObjectName(QStringLiteral("TAForm16"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    if (stayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel3"));

    // Ctrl+A closes (ActionEsc).
    auto *close = new QAction(this);
    close->setObjectName(QStringLiteral("ActionEsc"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    m_timerDS.setObjectName(QStringLiteral("TimerDS"));
    m_timerDS.setInterval(kTimerDSInterval);
    connect(&m_timerDS, &QTimer::timeout, this, [this] {
        if (TileVideo *v = video(); v && v->hasPlayer())
            v->pollLoop();
    });
}

AdvertisingWindow::~AdvertisingWindow()
{
    if (TileVideo *v = video())
        v->release();
    if (m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
    qApp->removeEventFilter(this);
}

TileVideo *AdvertisingWindow::video() const
{
    return m_tile ? m_tile->currentVideo() : nullptr;
}

bool AdvertisingWindow::movedTooFar(QPoint from, QPoint to)
{
    return std::abs(to.x() - from.x()) > kMoveTolerance || std::abs(to.y() - from.y()) > kMoveTolerance;
}

bool AdvertisingWindow::open()
{
    m_mouseAtStart = QCursor::pos();
    if (media::pickRandomFile(m_folder, QLatin1String(kVideoMask)).isEmpty()) {
        Q_EMIT noVideos();
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    m_cursorHidden = true;

    // The video panel PanelVD103 fills Panel3, which fills the window; a click on the
    // video closes the window.
    m_tile = new GameTile(kSlot, m_panel);
    TileLook look;
    look.topHeight = 0;
    look.bottomHeight = 0;
    m_tile->setLook(look);
    TileVideo *v = m_tile->video(m_method);
    v->setLooping(false);
    v->setMouseTracking(true);
    connect(v, &TileVideo::clicked, this, &QWidget::close);
    connect(v, &TileVideo::ended, this, [this] {
        if (!playNext())
            close();
    });
    // A file that does not play ends the showing (no fast round of failing files).
    connect(v, &TileVideo::failed, this, &QWidget::close, Qt::QueuedConnection);

    // No border, the whole screen.
    const QScreen *screen = QGuiApplication::screenAt(m_mouseAtStart);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(screen->geometry());
    show();
    raise();
    activateWindow();
    qApp->installEventFilter(this); // mouse movements anywhere over the video
    if (!playNext())
        return false;
    if (m_method == VideoMethod::Overlay)
        m_timerDS.start();
    return true;
}

bool AdvertisingWindow::playNext()
{
    const QString file = media::pickRandomFile(m_folder, QLatin1String(kVideoMask));
    if (file.isEmpty()) {
        Q_EMIT noVideos();
        return false;
    }
    m_file = file;
    ++m_played;
    video()->play(file);
    return true;
}

void AdvertisingWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_panel->setGeometry(rect());
    if (m_tile)
        m_tile->setGeometry(m_panel->rect());
}

bool AdvertisingWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_closed && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (movedTooFar(m_mouseAtStart, move->globalPosition().toPoint()))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void AdvertisingWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        m_timerDS.stop();
        qApp->removeEventFilter(this);
        if (m_cursorHidden) {
            QGuiApplication::restoreOverrideCursor();
            m_cursorHidden = false;
        }
        if (TileVideo *v = video())
            v->release();
        Q_EMIT closed();
    }
    QWidget::closeEvent(event);
}
