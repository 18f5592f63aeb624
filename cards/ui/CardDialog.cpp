#include "cards/ui/CardDialog.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString limited(int line, int length)
{
    return Msg(line).left(length);
}

} // namespace

CardDialog::CardDialog(CardEntry::Mode mode, const SettingsData &settings, const QList<CardHolder> &clients,
                       const QString &dataFolder, Prompter &prompter, Database *database,
                       ReaderPoll readerPoll, QWidget *parent)
    : QDialog(parent), m_entry(mode, settings, clients, dataFolder, prompter, database),
      m_readerPoll(std::move(readerPoll))
{
    setObjectName(QStringLiteral("TAForm12"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(591, 206);
    setWindowTitle(m_entry.caption());
    m_enterConfirms = !(settings.CheckBox_IspSensor && settings.CheckBox_EkranKL);

    auto *outer = new QHBoxLayout(this);
    m_photo = new QLabel;
    m_photo->setObjectName(QStringLiteral("Image_B"));
    m_photo->setFixedSize(140, 180);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_photo);

    auto *right = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_code = new QLineEdit;
    m_code->setObjectName(QStringLiteral("PasswordEdit_KodDK"));
    m_code->setEchoMode(QLineEdit::Password);
    form->addRow(limited(msg::CardCodeLabel, 20), m_code);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("Edit_FIOKientDK"));
    form->addRow(limited(msg::HolderName, 20), m_name);
    m_phone = new QLineEdit;
    m_phone->setObjectName(QStringLiteral("Edit_TelKientDK"));
    form->addRow(limited(msg::HolderPhone, 20), m_phone);
    m_discount = new QSpinBox;
    m_discount->setObjectName(QStringLiteral("SpinEdit_SkidKientDK"));
    m_discount->setRange(0, 100);
    m_discount->setReadOnly(true);
    form->addRow(limited(msg::DiscountLabel, 20), m_discount);
    m_advance = new QLineEdit;
    m_advance->setObjectName(QStringLiteral("CalcEdit_PredoplKientDK"));
    m_advance->setReadOnly(true);
    form->addRow(limited(msg::AdvanceLabel, 25), m_advance);
    m_priceLabel = new QLabel;
    m_priceLabel->setObjectName(QStringLiteral("Label_Stoim"));
    m_priceLabel->hide();
    right->addLayout(form);
    right->addWidget(m_priceLabel);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(limited(msg::Enter, 12));
    m_ok->setObjectName(QStringLiteral("Button_OK"));
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(limited(msg::Cancel, 12));
    m_cancel->setObjectName(QStringLiteral("Button_Cansel"));
    m_cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    right->addLayout(buttons);
    outer->addLayout(right, 1);

    if (mode == CardEntry::Mode::Staff) {
        // Staff identification shows only the name found.
        m_name->setReadOnly(true);
        for (QWidget *w : {static_cast<QWidget *>(m_phone), static_cast<QWidget *>(m_discount),
                           static_cast<QWidget *>(m_advance)}) {
            w->hide();
            if (QWidget *label = form->labelForField(w))
                label->hide();
        }
    }

    m_autoClose = new QTimer(this);
    m_autoClose->setObjectName(QStringLiteral("Timer1"));
    m_autoClose->setSingleShot(true);
    m_countdown = new QTimer(this);
    m_countdown->setObjectName(QStringLiteral("Timer2"));
    m_countdown->setInterval(1000);
    m_reader = new QTimer(this);
    m_reader->setObjectName(QStringLiteral("TimerRFID"));
    m_reader->setInterval(kReaderIntervalMs);

    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_entry.setTypedHolder(m_name->text(), m_phone->text());
        const QString kept = m_entry.codeChanged(text);
        if (kept != m_code->text())
            m_code->setText(kept);
    });
    connect(&m_entry, &CardEntry::codeFieldSet, m_code, &QLineEdit::setText);
    connect(&m_entry, &CardEntry::shownChanged, this, &CardDialog::showHolder);
    connect(&m_entry, &CardEntry::captionChanged, this, &QWidget::setWindowTitle);
    connect(&m_entry, &CardEntry::autoCloseStarted, this, [this](int ms, bool countdown) {
        m_autoClose->start(ms);
        if (countdown)
            m_countdown->start();
    });
    connect(&m_entry, &CardEntry::finished, this, [this] {
        m_autoClose->stop();
        m_countdown->stop();
        m_reader->stop();
        done(m_entry.accepted() ? QDialog::Accepted : QDialog::Rejected);
    });
    connect(m_autoClose, &QTimer::timeout, &m_entry, &CardEntry::autoCloseElapsed);
    connect(m_countdown, &QTimer::timeout, &m_entry, &CardEntry::countdownTick);
    connect(m_reader, &QTimer::timeout, this, &CardDialog::pollReader);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_entry.setTypedHolder(m_name->text(), m_phone->text());
        m_entry.confirm();
    });
    connect(m_cancel, &QPushButton::clicked, &m_entry, &CardEntry::cancel);
    m_code->installEventFilter(this);
    showHolder();
}

bool CardDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code && event->type() == QEvent::MouseButtonRelease && !m_enterConfirms && m_keypad) {
        if (const std::optional<QString> code = m_keypad()) {
            m_code->setText(*code);
            m_entry.setTypedHolder(m_name->text(), m_phone->text());
            m_code->setText(m_entry.codeChanged(*code));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CardDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget() && (parentWidget()->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (m_entry.readerOn() && m_readerPoll && !m_reader->isActive())
        m_reader->start();
    m_code->setFocus();
}

void CardDialog::pollReader()
{
    if (!m_readerPoll)
        return;
    if (const std::optional<QString> code = m_readerPoll())
        m_entry.readerCode(*code);
}

void CardDialog::showHolder()
{
    const CardEntry::Shown &s = m_entry.shown();
    if (!s.name.isEmpty() || s.holderReadOnly)
        m_name->setText(s.name);
    if (!s.phone.isEmpty() || s.holderReadOnly)
        m_phone->setText(s.phone);
    if (s.holderReadOnly) {
        m_name->setReadOnly(true);
        m_phone->setReadOnly(true);
    }
    m_discount->setValue(s.discount);
    m_advance->setText(QString::number(s.advance, 'f', 2));
    if (s.photo.isNull()) {
        m_photo->setPixmap(QPixmap());
    } else {
        m_photo->setPixmap(QPixmap::fromImage(s.photo).scaled(m_photo->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
    }
}

void CardDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_entry.cancel();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_enterConfirms) {
        m_ok->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
