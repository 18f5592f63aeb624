#pragma once

#include <QColor>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

/// The pop-up notice (the alert window): a small window that rises in the corner of
/// the screen with the latest of its messages, stays for its display time, then goes.
/// Its look is one of a few fixed styles, chosen by the skin.
class PopupNotice : public QWidget
{
    Q_OBJECT
public:
    enum class Style
    {
        Silver,
        Blue,
        Olive,
        Obsidian,
        Contrast
    };
    struct Colours
    {
        QColor top; // the gradient of the body, top to bottom
        QColor bottom;
        QColor border;
        QColor text;
    };
    static constexpr int kDefaultDisplayMs = 10000;

    explicit PopupNotice(QWidget *parent = nullptr);

    static Colours colours(Style style);
    void setStyle(Style style);
    Style style() const { return m_style; }
    // Width: a third of the screen's width, at least 500; height: a fifth of its
    // height, at least 150.
    static QSize sizeFor(QSize screen);
    // Sized for that screen and placed in its lower right corner.
    void fitTo(const QRect &screen);

    void setDisplayTime(int ms);
    int displayTime() const { return m_displayMs; }
    int remainingTime() const { return m_hideTimer.remainingTime(); }

    void clearMessages();
    // Adds a message and shows it; the display time starts again.
    void addMessage(const QString &caption, const QString &text);
    QStringList messages() const { return m_texts; }
    int shownIndex() const { return m_shown; }
    void showMessage(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style = Style::Silver;
    int m_displayMs = kDefaultDisplayMs;
    QTimer m_hideTimer;
    QStringList m_captions;
    QStringList m_texts;
    int m_shown = -1;
    QLabel *m_caption = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_counter = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_close = nullptr;
};
