// The webcam photo log in the main window: the camera, the action photo, the motion
// timer, the preview on the administrator page and the photo retention.
#include "MainWindow.h"
#include "core/ProgramClock.h"
#include "core/Prompter.h"
#include "db/EventLogWriter.h"
#include "db/PhotoLog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {
constexpr int kPreviewIntervalMs = 500; // the administrator page's camera preview
} // namespace

void MainWindow::buildPhotoLog()
{
    auto *form = static_cast<QFormLayout *>(m_settingsPages->group("GroupBox_Log")->layout());
    m_photoPreview = new QLabel;
    m_photoPreview->setObjectName(QStringLiteral("VideoWindow1"));
    m_photoPreview->setFixedSize(320, 240);
    m_photoPreview->setAlignment(Qt::AlignCenter);
    m_photoPreview->setStyleSheet(QStringLiteral("background:#000;"));
    form->addRow(m_photoPreview);
    auto *show = new QPushButton(QString::fromUtf8("Показать"));
    show->setObjectName(QStringLiteral("Button_PokFotoLog"));
    m_settingsPages->registerControl(show);
    form->addRow(show);
    connect(show, &QPushButton::clicked, this, [this] {
        PhotoLog::openPhotoLogFolder(PhotoLog::place(m_hall->settings().Edit_FotoLogMesto, m_env.dataFolder),
                                     *m_prompter);
    });

    auto *preview = new QTimer(this);
    preview->setObjectName(QStringLiteral("Timer_FotoLogPreview"));
    preview->setInterval(kPreviewIntervalMs);
    connect(preview, &QTimer::timeout, this, [this] {
        const bool visible = m_mode == Settings &&
                             m_settingsPages->pages()->currentIndex() == int(SettingsPageId::Administrator);
        if (!visible || !m_hall->photoLog().camera().isOpen())
            return;
        const QImage frame = m_hall->photoLog().camera().grab(100);
        if (!frame.isNull())
            m_photoPreview->setPixmap(QPixmap::fromImage(
                frame.scaled(m_photoPreview->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
    });
    preview->start();
    connect(timer("Timer_FotoLog"), &QTimer::timeout, this, [this] { m_hall->photoLog().motionTick(); });
}

// The motion check runs while the photo log takes photos on motion and has a camera.
void MainWindow::applyMotionTimer()
{
    QTimer *motion = timer("Timer_FotoLog");
    motion->setInterval(m_hall->motionIntervalMs());
    if (m_hall->motionWatchOn())
        motion->start();
    else
        motion->stop();
}

void MainWindow::fillCameraList()
{
    auto *combo = static_cast<QComboBox *>(m_settingsPages->control("ComboBox_FotoLogKamera"));
    const QSignalBlocker block(combo);
    combo->clear();
    for (const CameraInfo &c : m_hall->photoLog().cameras())
        combo->addItem(c.displayName, c.name);
    combo->setCurrentIndex(combo->findData(m_hall->settings().photoLogCamera));
}
