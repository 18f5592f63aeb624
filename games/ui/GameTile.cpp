#include "games/ui/GameTile.h"

#include "core/FontRecord.h"
#include "games/ui/OverlayVideo.h"
#include "games/ui/PlayerVideo.h"

#include <QLabel>
#include <QPalette>

namespace {
QWidget *band(QWidget *parent, const QString &name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setAutoFillBackground(true);
    return w;
}

void paint(QWidget *w, QPalette::ColorRole role, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}
} // namespace

GameTile::GameTile(int slot, QWidget *parent) : QFrame(parent), m_slot(slot)
{
    setObjectName(QStringLiteral("PanelVD%1").arg(slot));
    setAutoFillBackground(true);
    m_topBand = band(this, QStringLiteral("ShapeVDv%1").arg(slot));
    m_bottomBand = band(this, QStringLiteral("ShapeVDn%1").arg(slot));
    m_topText = new QLabel(this);
    m_topText->setObjectName(QStringLiteral("TextVDv%1").arg(slot));
    m_topText->setAlignment(Qt::AlignCenter);
    m_topText->setWordWrap(true);
    m_bottomText = new QLabel(this);
    m_bottomText->setObjectName(QStringLiteral("TextVDn%1").arg(slot));
    m_bottomText->setAlignment(Qt::AlignCenter);
    m_newHolder = makeHolder(QStringLiteral("PanelImNew%1").arg(slot), QStringLiteral("PngImNew%1").arg(slot),
                             m_newIcon);
    m_hitHolder = makeHolder(QStringLiteral("PanelImHit%1").arg(slot), QStringLiteral("PngImHit%1").arg(slot),
                             m_hitIcon);
}

QWidget *GameTile::makeHolder(const QString &holderName, const QString &iconName, QLabel *&icon)
{
    // A native window of its own, so it can be stacked over the native video window.
    auto *holder = new QWidget(this);
    holder->setObjectName(holderName);
    holder->setAttribute(Qt::WA_NativeWindow);
    icon = new QLabel(holder);
    icon->setObjectName(iconName);
    icon->setScaledContents(true);
    holder->hide();
    return holder;
}

QFont GameTile::fontFrom(const FontRecord &fon)
{
    QFont f;
    if (!fon.Na.isEmpty())
        f.setFamily(fon.Na);
    if (fon.Si > 0)
        f.setPointSize(fon.Si);
    else if (fon.He != 0)
        f.setPixelSize(std::abs(fon.He));
    f.setBold(fon.St & 1);
    f.setItalic(fon.St & 2);
    f.setUnderline(fon.St & 4);
    f.setStrikeOut(fon.St & 8);
    return f;
}

QColor GameTile::colourFrom(int32_t bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

void GameTile::setLook(const TileLook &look)
{
    m_look = look;
    setFrameStyle(look.framed ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
    setLineWidth(look.framed ? 1 : 0);
    paint(m_topBand, QPalette::Window, look.topColour);
    paint(m_bottomBand, QPalette::Window, look.bottomColour);
    m_topText->setFont(look.topFont);
    paint(m_topText, QPalette::WindowText, look.topTextColour);
    m_bottomText->setFont(look.bottomFont);
    paint(m_bottomText, QPalette::WindowText, look.bottomTextColour);
    placeParts();
}

void GameTile::setTexts(const QString &name, const QString &note, const QString &prices)
{
    m_topText->setText(note.isEmpty() ? name : name + QLatin1Char('\n') + note);
    m_bottomText->setText(prices);
    m_topBand->show();
    m_topText->show();
    m_bottomBand->show();
    m_bottomText->show();
}

void GameTile::setIcon(QWidget *holder, QLabel *icon, const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        holder->hide();
        return;
    }
    icon->setPixmap(pixmap);
    holder->resize(pixmap.size());
    icon->setGeometry(0, 0, pixmap.width(), pixmap.height());
    holder->show();
    holder->raise();
}

void GameTile::setMarks(const QPixmap &newIcon, const QPixmap &hitIcon)
{
    setIcon(m_newHolder, m_newIcon, newIcon);
    setIcon(m_hitHolder, m_hitIcon, hitIcon);
    placeParts();
}

TileVideo *GameTile::video(VideoMethod method)
{
    if (m_video && m_method != method) {
        m_video->release();
        delete m_video;
        m_video = nullptr;
    }
    if (!m_video) {
        m_method = method;
        if (method == VideoMethod::Overlay)
            m_video = new OverlayVideo(m_slot, this);
        else
            m_video = new PlayerVideo(m_slot, this);
        m_video->setGeometry(0, m_look.topHeight + 1, 50, 50);
        m_video->show();
        m_newHolder->raise();
        m_hitHolder->raise();
        placeParts();
    }
    return m_video;
}

void GameTile::placeParts()
{
    const int w = width();
    const int h = height();
    m_topBand->setGeometry(0, 0, w, m_look.topHeight);
    m_topText->setGeometry(0, 0, w, m_look.topHeight);
    m_bottomBand->setGeometry(0, h - m_look.bottomHeight, w, m_look.bottomHeight);
    m_bottomText->setGeometry(0, h - m_look.bottomHeight, w, m_look.bottomHeight);
    if (m_video)
        m_video->setGeometry(0, m_look.topHeight, w, std::max(0, h - m_look.topHeight - m_look.bottomHeight));
    m_newHolder->move(0, 0);
    m_hitHolder->move(w - m_hitHolder->width(), 0);
}

void GameTile::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placeParts();
}
