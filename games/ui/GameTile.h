#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPixmap>

class QLabel;
class TileVideo;

/// How every tile looks: band heights and colours, caption fonts, the frame.
struct TileLook
{
    int topHeight = 50;    // Spin_HeVDvt
    int bottomHeight = 50; // Spin_HeVDnt
    QColor topColour;      // Color_FonVDv
    QColor bottomColour;   // Color_FonVDn
    QFont topFont;         // font1
    QColor topTextColour;
    QFont bottomFont; // font2
    QColor bottomTextColour;
    bool framed = true; // Check_OkontPV
};

enum class VideoMethod
{
    Overlay = 0,
    MediaPlayer = 1
}; // previewPlayer: "DirectShow", "MediaPlayer"

/// One tile of the game window (PanelVDn): the top band and caption (name and note),
/// the video panel, the bottom band and caption (the price line), and the NEW and HIT
/// icons over the video.
class GameTile : public QFrame
{
    Q_OBJECT
public:
    GameTile(int slot, QWidget *parent = nullptr);

    int slot() const { return m_slot; }
    void setLook(const TileLook &look);
    void setTexts(const QString &name, const QString &note, const QString &prices);
    // The icons (a null pixmap hides the holder); shown over the video.
    void setMarks(const QPixmap &newIcon, const QPixmap &hitIcon);
    // The video panel of the method, created on first use (a method change replaces it).
    TileVideo *video(VideoMethod method);
    TileVideo *currentVideo() const { return m_video; }
    void placeParts(); // after a resize or a look change

    QLabel *topCaption() const { return m_topText; }
    QLabel *bottomCaption() const { return m_bottomText; }
    QWidget *newHolder() const { return m_newHolder; }
    QWidget *hitHolder() const { return m_hitHolder; }

    static QFont fontFrom(const struct FontRecord &fon);
    static QColor colourFrom(int32_t bgr); // red in the low byte

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *makeHolder(const QString &holderName, const QString &iconName, QLabel *&icon);
    void setIcon(QWidget *holder, QLabel *icon, const QPixmap &pixmap);

    int m_slot;
    TileLook m_look;
    VideoMethod m_method = VideoMethod::Overlay;
    QWidget *m_topBand = nullptr;    // ShapeVDv
    QLabel *m_topText = nullptr;     // TextVDv
    QWidget *m_bottomBand = nullptr; // ShapeVDn
    QLabel *m_bottomText = nullptr;  // TextVDn
    QWidget *m_newHolder = nullptr;  // PanelImNew
    QLabel *m_newIcon = nullptr;     // PngImNew
    QWidget *m_hitHolder = nullptr;  // PanelImHit
    QLabel *m_hitIcon = nullptr;     // PngImHit
    TileVideo *m_video = nullptr;    // PanelDS / PanelMP
};
