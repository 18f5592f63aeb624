// A stand-in game for the demo hall: a full-screen window with the game's name and a
// countdown; it closes itself when the time is over, on Escape or on a click.
// Usage: <game> [seconds] [title]   (default 30 seconds; the title defaults to the
// program's file name, so a copy named star_racer shows "star racer")
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// The game's window: name and seconds left.
class DemoGame : public QWidget
{
public:
    DemoGame(const QString &name, int seconds) : m_left(seconds)
    {
        setStyleSheet(QStringLiteral("background:#102040; color:white;"));
        auto *layout = new QVBoxLayout(this);
        auto *title = new QLabel(name, this);
        title->setAlignment(Qt::AlignCenter);
        title->setStyleSheet(QStringLiteral("font-size:64px; font-weight:bold;"));
        m_count = new QLabel(this);
        m_count->setAlignment(Qt::AlignCenter);
        m_count->setStyleSheet(QStringLiteral("font-size:120px;"));
        layout->addWidget(title);
        layout->addWidget(m_count);
        showLeft();
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (--m_left <= 0)
                close();
            showLeft();
        });
        m_timer.start(1000);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape)
            close();
    }
    void mousePressEvent(QMouseEvent *) override { close(); }

private:
    void showLeft() { m_count->setText(QString::number(std::max(0, m_left))); }

    QTimer m_timer;
    QLabel *m_count = nullptr;
    int m_left;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString name = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                  : QFileInfo(QString::fromLocal8Bit(argv[0]))
                                        .completeBaseName()
                                        .replace(QLatin1Char('_'), QLatin1Char(' '));
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    DemoGame game(name, seconds);
    // Without a window manager showFullScreen keeps the natural size: take the screen.
    game.setGeometry(QGuiApplication::primaryScreen()->geometry());
    game.show();
    game.activateWindow();
    return app.exec();
}
