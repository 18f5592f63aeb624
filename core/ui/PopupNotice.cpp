#include "core/ui/PopupNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinWidth = 500;
constexpr int kMinHeight = 150;
constexpr int kWidthParts = 3;
constexpr int kHeightParts = 5;

QPushButton *smallButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFlat(true);
    return b;
}

} // namespace

PopupNotice::PopupNotice(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("AlertWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(m_displayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("NoticeCaption"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    m_previous = smallButton(QStringLiteral("◀"), "Button_Previous", this);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("NoticeCounter"));
    m_next = smallButton(QStringLiteral("▶"), "Button_Next", this);
    m_close = smallButton(QStringLiteral("✕"), "Button_Close", this);
    top->addWidget(m_caption, 1);
    top->addWidget(m_previous);
    top->addWidget(m_counter);
    top->addWidget(m_next);
    top->addWidget(m_close);
    layout->addLayout(top);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("NoticeText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_text, 1);

    connect(m_previous, &QPushButton::clicked, this, [this] { showMessage(m_shown - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showMessage(m_shown + 1); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_hideTimer.stop();
        hide();
    });
    setStyle(Style::Silver);
}

PopupNotice::Colours PopupNotice::colours(Style style)
{
    switch (style) {
    case Style::Silver:
        return {QColor(0xF3, 0xF4, 0xF6), QColor(0xC9, 0xCE, 0xD6), QColor(0x8A, 0x93, 0xA0),
                QColor(0x1F, 0x29, 0x33)};
    case Style::Blue:
        return {QColor(0xE3, 0xEF, 0xFF), QColor(0x9E, 0xC3, 0xEE), QColor(0x3B, 0x6E, 0xA5),
                QColor(0x0B, 0x2A, 0x40)};
    case Style::Olive:
        return {QColor(0xF3, 0xF6, 0xE4), QColor(0xC2, 0xD1, 0x9A), QColor(0x6E, 0x80, 0x3C),
                QColor(0x12, 0x35, 0x24)};
    case Style::Obsidian:
        return {QColor(0x4A, 0x4F, 0x5A), QColor(0x22, 0x25, 0x2B), QColor(0x10, 0x11, 0x14),
                QColor(0xEE, 0xEE, 0xEE)};
    case Style::Contrast:
        return {QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0x00), QColor(0xFF, 0xD4, 0x00),
                QColor(0xFF, 0xFF, 0xFF)};
    }
    return {};
}

void PopupNotice::setStyle(Style style)
{
    m_style = style;
    const Colours c = colours(style);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::ButtonText, c.text);
    setPalette(p);
    // The skin's style sheet must not paint over the notice's own colours.
    setStyleSheet(QStringLiteral("QLabel, QPushButton { color: %1; background: transparent; border: none; }")
                      .arg(c.text.name()));
    update();
}

QSize PopupNotice::sizeFor(QSize screen)
{
    return {std::max(screen.width() / kWidthParts, kMinWidth),
            std::max(screen.height() / kHeightParts, kMinHeight)};
}

void PopupNotice::fitTo(const QRect &screen)
{
    const QSize size = sizeFor(screen.size());
    setFixedSize(size);
    move(screen.right() + 1 - size.width(), screen.bottom() + 1 - size.height());
}

void PopupNotice::setDisplayTime(int ms)
{
    m_displayMs = ms;
    m_hideTimer.setInterval(ms);
}

void PopupNotice::clearMessages()
{
    m_captions.clear();
    m_texts.clear();
    m_shown = -1;
    m_hideTimer.stop();
    hide();
}

void PopupNotice::addMessage(const QString &caption, const QString &text)
{
    m_captions.append(caption);
    m_texts.append(text);
    showMessage(int(m_texts.size()) - 1);
    show();
    raise();
    m_hideTimer.start();
}

void PopupNotice::showMessage(int index)
{
    if (index < 0 || index >= m_texts.size())
        return;
    m_shown = index;
    m_caption->setText(m_captions.at(index));
    m_text->setText(m_texts.at(index));
    m_counter->setText(QStringLiteral("%1/%2").arg(index + 1).arg(m_texts.size()));
    const bool several = m_texts.size() > 1;
    m_previous->setVisible(several);
    m_counter->setVisible(several);
    m_next->setVisible(several);
    m_previous->setEnabled(index > 0);
    m_next->setEnabled(index + 1 < m_texts.size());
}

void PopupNotice::paintEvent(QPaintEvent *)
{
    const Colours c = colours(m_style);
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, c.top);
    g.setColorAt(1, c.bottom);
    p.fillRect(rect(), g);
    p.setPen(QPen(c.border, 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}
