#pragma once

#include "games/ui/GameTile.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class Prompter;
class QFrame;
class TileVideo;

/// The enlarged video of one game (TAForm15): tile 102 with the game's captions in the
/// panel Panel3, the window sized so that the video shows at its native size. It plays
/// once and closes at the end, on Esc or the pop-up menu's "Close"; a double click on
/// the video enlarges it to the main window. Freed when closed.
class EnlargedVideoWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlot = 102;

    struct Content
    {
        QString file; // the game's preview (PutVideo)
        QString name; // top caption: name and note
        QString note;
        QString prices; // bottom caption: the price line
        TileLook look;
        VideoMethod method = VideoMethod::Overlay;
        QPixmap newIcon; // null: hidden
        QPixmap hitIcon;
    };

    EnlargedVideoWindow(const Content &content, Prompter &prompter, QWidget *mainWindow);
    ~EnlargedVideoWindow() override;

    // The client size that shows a video of this size at its own size between captions
    // of these heights: the video, both captions, and Panel3's border of one pixel.
    static QSize clientSizeFor(QSize video, int topCaption, int bottomCaption);

    // Sizes the window for the video, centres it on the main window and starts the
    // video. False when the video cannot be read (nothing is shown).
    bool open();
    void enlarge(); // the double click on the video
    QSize videoSize() const { return m_videoSize; }
    GameTile *tile() const { return m_tile; }
    TileVideo *video() const;
    QFrame *panel() const { return m_panel; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();

    Content m_content;
    Prompter &m_prompter;
    QWidget *m_mainWindow;
    QFrame *m_panel = nullptr; // Panel3
    GameTile *m_tile = nullptr;
    QTimer m_timerDS; // TimerDS: the end of the overlay's video is polled
    QSize m_videoSize;
    bool m_closed = false;
};
