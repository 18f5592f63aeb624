#include "games/ui/EnlargedVideoWindow.h"

#include "core/Prompter.h"
#include "games/ui/TileVideo.h"
#include "media/VideoLength.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace {
constexpr int kPanelBorder = 1; // Panel3's frame on each side
constexpr int kTimerDSInterval = 1000;
} // namespace

EnlargedVideoWindow::EnlargedVideoWindow(const Content &content, Prompter &prompter, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog), m_content(content), m_prompter(prompter), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("TAForm15"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(content.name);
    if (mainWindow && (mainWindow->windowFlags() & Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel3"));
    m_panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_panel->setLineWidth(kPanelBorder);

    // Tile 102 for the game, built at 100 x 100 and then filling the panel.
    m_tile = new GameTile(kSlot, m_panel);
    m_tile->setLook(content.look);
    m_tile->setGeometry(kPanelBorder, kPanelBorder, 100, 100);
    m_tile->setTexts(content.name, content.note, content.prices);
    TileVideo *v = m_tile->video(content.method);
    m_tile->setMarks(content.newIcon, content.hitIcon);
    v->setLooping(false);
    connect(v, &TileVideo::ended, this, &QWidget::close);  // plays once
    connect(v, &TileVideo::failed, this, &QWidget::close); // nothing to show
    connect(v, &TileVideo::doubleClicked, this, &EnlargedVideoWindow::enlarge);

    // Esc and the pop-up menu's "Close" (ActionEsc, CloseMV).
    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("ActionEsc"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, &QWidget::close);
    addAction(esc);
    auto *menuClose = new QAction(QStringLiteral("Close"), this);
    menuClose->setObjectName(QStringLiteral("CloseMV"));
    connect(menuClose, &QAction::triggered, this, &QWidget::close);
    m_panel->addAction(menuClose);
    m_panel->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_timerDS.setObjectName(QStringLiteral("TimerDS"));
    m_timerDS.setInterval(kTimerDSInterval);
    connect(&m_timerDS, &QTimer::timeout, this, [this] {
        if (TileVideo *v = video(); v && v->hasPlayer())
            v->pollLoop();
        else
            close(); // no graph left to ask for the position
    });
}

EnlargedVideoWindow::~EnlargedVideoWindow()
{
    if (TileVideo *v = video())
        v->release();
}

TileVideo *EnlargedVideoWindow::video() const
{
    return m_tile ? m_tile->currentVideo() : nullptr;
}

QSize EnlargedVideoWindow::clientSizeFor(QSize video, int topCaption, int bottomCaption)
{
    return QSize(video.width() + 2 * kPanelBorder,
                 video.height() + topCaption + bottomCaption + 2 * kPanelBorder);
}

bool EnlargedVideoWindow::open()
{
    m_videoSize = videoDisplaySize(m_content.file);
    if (m_videoSize.isEmpty())
        return false;
    resize(clientSizeFor(m_videoSize, m_content.look.topHeight, m_content.look.bottomHeight));
    // At the centre of the main window.
    if (m_mainWindow) {
        const QRect main = m_mainWindow->frameGeometry();
        move(main.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    video()->play(m_content.file);
    if (m_content.method == VideoMethod::Overlay)
        m_timerDS.start();
    return true;
}

void EnlargedVideoWindow::layOut()
{
    m_panel->setGeometry(rect());
    // The tile fills the panel; the captions take its width and the HIT icon its right edge.
    m_tile->setGeometry(m_panel->contentsRect());
}

void EnlargedVideoWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void EnlargedVideoWindow::enlarge()
{
    if (!m_mainWindow)
        return;
    const QScreen *screen = m_mainWindow->screen();
    const QRect client = m_mainWindow->geometry(); // the client area, in screen coordinates
    if (screen && client.size() == screen->geometry().size()) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        show();
    }
    setGeometry(client);
}

void EnlargedVideoWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        m_timerDS.stop();
        if (TileVideo *v = video())
            v->release();
        m_prompter.ClickSound();
        Q_EMIT closed();
    }
    QWidget::closeEvent(event);
}
