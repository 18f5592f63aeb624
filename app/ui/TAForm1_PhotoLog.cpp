// The webcam photo log in the main window: the camera, the action photo, the motion
// timer, the preview on the administrator page and the photo retention.
#include "TAForm1.h"
#include "app/Prompter.h"
#include "db/EventLogWriter.h"
#include "db/PhotoLog.h"
#include "db/ProgramClock.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {
constexpr int kPreviewIntervalMs = 500; // the administrator page's camera preview
} // namespace

void TAForm1::buildPhotoLog()
{
    m_photoLog = std::make_unique<PhotoLog>(m_env.dataFolder, m_clock);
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
        PhotoLog::PokFotoLog(PhotoLog::place(m_settings.Edit_FotoLogMesto, m_env.dataFolder), *m_prompter);
    });

    auto *preview = new QTimer(this);
    preview->setObjectName(QStringLiteral("Timer_FotoLogPreview"));
    preview->setInterval(kPreviewIntervalMs);
    connect(preview, &QTimer::timeout, this, [this] {
        const bool visible = m_mode == Settings
                             && m_settingsPages->pages()->currentIndex() == int(SettingsPageId::Administrator);
        if (!visible || !m_photoLog->camera().isOpen())
            return;
        const QImage frame = m_photoLog->camera().grab(100);
        if (!frame.isNull())
            m_photoPreview->setPixmap(QPixmap::fromImage(
                frame.scaled(m_photoPreview->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
    });
    preview->start();
    connect(timer("Timer_FotoLog"), &QTimer::timeout, this, [this] { m_photoLog->motionTick(); });
    if (m_services.logWriter)
        m_services.logWriter->setPhotoHook([this](double time) {
            if (m_settings.CheckBox_VestiLog && m_settings.CheckBox_VestiFotoLog && m_settings.photoTrigger == 0)
                m_photoLog->snapshotOnAction(time);
        });
    applyPhotoLog(true);
}

void TAForm1::applyPhotoLog(bool atStart)
{
    const bool on = m_settings.CheckBox_VestiLog && m_settings.CheckBox_VestiFotoLog;
    m_photoLog->setPlaceSetting(m_settings.Edit_FotoLogMesto);
    m_photoLog->setSensitivity(m_settings.TrackEdit_FotoLogChustv);
    if (on)
        m_photoLog->selectCamera(m_settings.photoLogCamera);
    else
        m_photoLog->camera().close();
    QTimer *motion = timer("Timer_FotoLog");
    motion->setInterval(PhotoLog::motionIntervalMs(std::max<int>(2, m_settings.SpinEdit_FotoLogTimer)));
    if (on && m_settings.photoTrigger == 1 && m_photoLog->cameraIndex() >= 0)
        motion->start();
    else
        motion->stop();
    // Retention of the photos, at start when the log and the photo log are on.
    if (atStart && on)
        PhotoLog::prunePhotos(PhotoLog::place(m_settings.Edit_FotoLogMesto, m_env.dataFolder), m_clock.TekVremya(),
                              m_settings.SpinEdit_VestiLogD);
}

void TAForm1::fillCameraList()
{
    auto *combo = static_cast<QComboBox *>(m_settingsPages->control("ComboBox_FotoLogKamera"));
    const QSignalBlocker block(combo);
    combo->clear();
    for (const CameraInfo &c : CameraSource::cameras(m_settings.photoLogCamera))
        combo->addItem(c.name);
    combo->setCurrentText(m_settings.photoLogCamera);
}
