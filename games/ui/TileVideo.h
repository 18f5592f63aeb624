#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

/// The video panel of one slot (PanelDSn or PanelMPn): black, fills the tile between
/// its bands, plays one file in a loop and reports clicks. The two video methods
/// derive from it.
class TileVideo : public QWidget
{
    Q_OBJECT
public:
    explicit TileVideo(int slot, QWidget *parent = nullptr);

    int slot() const { return m_slot; }
    // Plays file from its start, replacing what the panel played before.
    virtual void play(const QString &file) = 0;
    virtual void release() = 0; // stop and free the player
    virtual void pause() = 0;   // Stop of the graph / the player
    virtual void resume() = 0;  // Run / Play
    virtual void refit() = 0;   // the panel was resized: fit the video again
    virtual void pollLoop() {}  // one TimerDS tick for this slot
    virtual bool hasPlayer() const = 0;
    virtual QString file() const { return m_file; }
    virtual QSize nativeSize() const = 0;   // the video's own size; empty until known
    virtual qint64 framesShown() const = 0; // frames drawn since the last play()
    virtual qint64 framesDropped() const { return 0; }
    // Panels that draw their frames themselves: asks for a repaint when a frame came
    // since the last one (RepaintClock); true when it did.
    virtual bool repaintIfNew() { return false; }
    // Tiles loop their video; the enlarged and advertising videos play once and report
    // their end. Takes effect at the next play().
    void setLooping(bool on) { m_looping = on; }
    bool looping() const { return m_looping; }

Q_SIGNALS:
    void clicked(int slot);
    void doubleClicked(int slot);
    void failed(const QString &text); // a playback error, shown when warnings are on
    // The latest play() is through its start: its first frame was shown, or it failed.
    // The game window starts the next queued video on this.
    void startFinished(int slot);
    void ended(int slot); // a video played once reached its end

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    QString m_file;
    bool m_looping = true;

private:
    int m_slot;
};
