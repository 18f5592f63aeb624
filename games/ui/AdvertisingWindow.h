#pragma once

#include "games/ui/GameTile.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class TileVideo;

/// The advertising window (TAForm16): covers the whole screen without a border and
/// plays random "*.avi" files of the advertising folder one after another in slot 103,
/// with the mouse cursor hidden. Ctrl+A, a click on the video, or a mouse movement of
/// more than 50 pixels along either axis from where the mouse was at the opening
/// closes it. Freed when closed.
class AdvertisingWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSlot = 103;
    static constexpr int kMoveTolerance = 50; // pixels along either axis

    AdvertisingWindow(QString folder, VideoMethod method, bool stayOnTop, QWidget *parent = nullptr);
    ~AdvertisingWindow() override;

    // Hides the cursor, covers the screen and plays a first file. False when the folder
    // holds no video: the window is not shown (noVideos was emitted).
    bool open();
    // A movement to `to` closes the window when it is more than the tolerance away from
    // `from` along either axis.
    static bool movedTooFar(QPoint from, QPoint to);

    QPoint rememberedPosition() const { return m_mouseAtStart; }
    QString currentFile() const { return m_file; }
    int filesPlayed() const { return m_played; }
    TileVideo *video() const;
    GameTile *tile() const { return m_tile; }

Q_SIGNALS:
    void noVideos();
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool playNext();

    QString m_folder;
    VideoMethod m_method;
    QWidget *m_panel = nullptr; // Panel3
    GameTile *m_tile = nullptr; // PanelVD103
    QTimer m_timerDS;           // TimerDS: the end of the overlay's video is polled
    QPoint m_mouseAtStart;
    QString m_file;
    int m_played = 0;
    bool m_cursorHidden = false;
    bool m_closed = false;
};
