#include "games/ui/OverlayVideo.h"

#include "games/GameGrid.h"
#include "games/ui/RepaintClock.h"
#include "media/OverlayPipeline.h"

#include <QEvent>
#include <QFileInfo>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <ctime>

namespace {

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The error texts of the graph steps (shown only when warnings are on).
constexpr const char *kStepTexts[] = {
    "Не удается создать граф",          // no playbin
    "Не удается получить IVideoWindow", // no video sink
    "Не удается прорендерить файл: ",   // the file does not play (followed by its name)
};
enum Step
{
    kNoGraph = 0,
    kNoWindow = 1,
    kNoRender = 2
};

} // namespace

OverlayVideo::OverlayVideo(int slot, QWidget *parent) : TileVideo(slot, parent)
{
    setObjectName(QStringLiteral("PanelDS%1").arg(slot));
    m_window = new QWidget(this);
    m_window->setAttribute(Qt::WA_NativeWindow);
    m_window->setAttribute(Qt::WA_NoSystemBackground);
    m_window->setAttribute(Qt::WA_OpaquePaintEvent);
    m_window->setAutoFillBackground(true);
    QPalette p = m_window->palette();
    p.setColor(QPalette::Window, Qt::black);
    m_window->setPalette(p);
    m_window->installEventFilter(this);
    m_window->setGeometry(rect());
}

OverlayVideo::~OverlayVideo()
{
    release();
}

bool OverlayVideo::hardwareScaling()
{
    return OverlayPipeline::hardwareScaling();
}

void OverlayVideo::reportStart()
{
    // Any thread; once per play(), and never for an earlier play().
    const int generation = m_generation.load();
    if (m_startReported.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation.load())
                Q_EMIT startFinished(slot());
        },
        Qt::QueuedConnection);
}

void OverlayVideo::fail(int step)
{
    reportStart();
    QString text = QString::fromUtf8(kStepTexts[step]);
    if (step == kNoRender)
        text += QFileInfo(m_file).fileName();
    Q_EMIT failed(text);
}

void OverlayVideo::play(const QString &file)
{
    release();
    ++m_generation;
    m_startReported = false;
    m_file = file;
    m_reportedError = false;
    m_reportedEnd = false;
    m_drawn = m_drawnWanted;
    m_newFrame = false;
    m_framesPainted = 0;
    m_picture = rect();
    m_capsSize = size().expandedTo(QSize(1, 1));

    OverlayPipeline::Options options;
    options.file = file;
    options.drawnByPanel = m_drawn;
    if (m_drawn) {
        m_window->hide();
        RepaintClock::instance()->add(this, true);
    } else {
        m_window->setGeometry(rect());
        m_window->show();
        options.window = quintptr(m_window->winId());
    }
    options.panelSize = size();
    // Tiles decode no more than their window shows (the enlarged and advertising
    // videos keep full size).
    options.decodeAtWindowSize = slot() < GameGrid::kTileSlots;
    options.fit = &GameGrid::fitVideo;
    OverlayPipeline::Events events;
    const int generation = m_generation.load();
    events.videoSizeKnown = [this, generation](QSize, QRect fitted) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, fitted] {
                if (generation != m_generation.load())
                    return;
                m_capsSize = fitted.size();
                placeWindow();
            },
            Qt::QueuedConnection);
    };
    events.firstFrame = [this] { reportStart(); };
    if (m_drawn)
        events.frameArrived = [this] { m_newFrame = true; };
    events.error = [this] { reportStart(); }; // a start that failed is through, too

    m_pipeline = std::make_unique<OverlayPipeline>();
    switch (m_pipeline->start(options, std::move(events))) {
    case OverlayPipeline::Start::Playing:
        return;
    case OverlayPipeline::Start::NoPlaybin:
        m_pipeline.reset();
        return fail(kNoGraph);
    case OverlayPipeline::Start::NoVideoSink:
        m_pipeline.reset();
        return fail(kNoWindow);
    case OverlayPipeline::Start::DoesNotPlay:
        m_pipeline.reset();
        m_reportedError = true;
        return fail(kNoRender);
    }
}

void OverlayVideo::release()
{
    m_pipeline.reset(); // joins the streaming threads, frees every GStreamer object
    if (m_drawn) {
        if (RepaintClock *clock = RepaintClock::existing())
            clock->remove(this);
        update();
    }
}

bool OverlayVideo::repaintIfNew()
{
    if (!m_drawn || !m_newFrame.load() || !isVisible())
        return false;
    m_newFrame = false;
    update(m_picture);
    return true;
}

void OverlayVideo::paintEvent(QPaintEvent *event)
{
    if (!m_drawn || !m_pipeline) {
        TileVideo::paintEvent(event);
        return;
    }
    // The painting's own processor time: time spent waiting for the processor while
    // the tiles' threads decode would make the repaint clock slow down for nothing.
    const qint64 cpu0 = threadCpuNs();
    QPainter p(this);
    bool drawn = false;
    m_pipeline->drawLatestFrame([&](const QImage &frame) {
        p.drawImage(m_picture, frame);
        drawn = true;
    });
    if (drawn)
        ++m_framesPainted;
    const QRegion around = QRegion(event->rect()) - (drawn ? QRegion(m_picture) : QRegion());
    for (const QRect &r : around)
        p.fillRect(r, Qt::black);
    if (RepaintClock *clock = RepaintClock::existing())
        clock->addPaintCost(threadCpuNs() - cpu0);
}

bool OverlayVideo::hasPlayer() const
{
    return m_pipeline != nullptr;
}

void OverlayVideo::pause()
{
    if (m_pipeline)
        m_pipeline->pause();
}

void OverlayVideo::resume()
{
    if (m_pipeline)
        m_pipeline->resume();
}

QSize OverlayVideo::nativeSize() const
{
    return m_pipeline ? m_pipeline->videoSize() : QSize();
}

qint64 OverlayVideo::framesShown() const
{
    return m_pipeline ? m_pipeline->framesShown() : 0;
}

qint64 OverlayVideo::framesDropped() const
{
    return m_pipeline ? m_pipeline->framesDropped() : 0;
}

void OverlayVideo::applyCaps(QSize size)
{
    if (!m_pipeline || size.isEmpty() || size == m_capsSize)
        return;
    m_capsSize = size;
    m_pipeline->setPictureSize(size);
}

void OverlayVideo::placeWindow()
{
    const QSize video = nativeSize();
    const QRect fit = video.isEmpty() ? rect() : GameGrid::fitVideo(size(), video);
    if (m_drawn) {
        m_picture = fit;
        applyCaps(fit.size());
        update();
        return;
    }
    m_window->setGeometry(fit);
    applyCaps(fit.size());
    if (m_pipeline)
        m_pipeline->expose();
}

void OverlayVideo::refit()
{
    if (m_pipeline)
        m_pipeline->setPanelSize(size());
    if (m_window)
        placeWindow();
}

void OverlayVideo::pollLoop()
{
    if (!m_pipeline)
        return;
    if (!looping()) {
        bool errored = false;
        const bool atEnd = m_pipeline->reachedEnd(errored);
        if (errored && !m_reportedError) {
            m_reportedError = true;
            fail(kNoRender);
        }
        if ((atEnd || errored) && !m_reportedEnd) {
            m_reportedEnd = true;
            Q_EMIT ended(slot());
        }
        return;
    }
    if (m_pipeline->loopIfEnded() && !m_reportedError) {
        m_reportedError = true;
        fail(kNoRender);
    }
}

bool OverlayVideo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint && m_pipeline) {
        m_pipeline->expose();
        return true;
    }
    return TileVideo::eventFilter(watched, event);
}
