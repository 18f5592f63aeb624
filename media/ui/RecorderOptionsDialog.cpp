#include "media/ui/RecorderOptionsDialog.h"

#include "core/Messages.h"
#include "core/Prompter.h"
#include "media/RecorderCompressors.h"
#include "media/RecorderSoundFormats.h"
#include "media/RecorderSoundSource.h"
#include "media/RecorderTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kMsgCaption = 97; // "Настройки"
constexpr int kMsgApply = 261;
constexpr int kMsgCancel = 262;

QSlider *makeBar(QWidget *parent, const char *name, int minimum, int maximum)
{
    auto *bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(minimum, maximum);
    return bar;
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(90);
    return label;
}

// A row of a bar and the label that shows its value.
QWidget *barRow(QWidget *parent, QSlider *bar, QLabel *value)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar, 1);
    layout->addWidget(value);
    return row;
}

} // namespace

RecorderOptionsDialog::RecorderOptionsDialog(Prompter &prompter, const RecorderSettings &settings,
                                             QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("TfrmOption"));
    buildControls();
    if (!Msg(kMsgCaption).isEmpty())
        setWindowTitle(Msg(kMsgCaption));
    if (!Msg(kMsgApply).isEmpty())
        m_apply->setText(Msg(kMsgApply));
    if (!Msg(kMsgCancel).isEmpty())
        m_cancel->setText(Msg(kMsgCancel));
    prompter.ClickSound();
    showValues();
}

void RecorderOptionsDialog::buildControls()
{
    // The recorder's own labels, in English as the recorder always showed them.
    auto *video = new QGroupBox(QStringLiteral("Video"), this);
    auto *videoForm = new QFormLayout(video);
    m_priority = new QComboBox(video);
    m_priority->setObjectName(QStringLiteral("PriorityBox"));
    m_priority->addItems({QStringLiteral("Idle"), QStringLiteral("Lowest"), QStringLiteral("Lower"),
                          QStringLiteral("Normal"), QStringLiteral("Higher"), QStringLiteral("Highest"),
                          QStringLiteral("TimeCritical")});
    videoForm->addRow(QStringLiteral("Video Priority :"), m_priority);
    m_filter = new QComboBox(video);
    m_filter->setObjectName(QStringLiteral("FilterColorBox"));
    m_filter->addItems({QStringLiteral("Original Colors"), QStringLiteral("Reverse Colors")});
    videoForm->addRow(QStringLiteral("Filter Color :"), m_filter);
    m_cursor = new QCheckBox(QStringLiteral("Record cursor in area capture"), video);
    m_cursor->setObjectName(QStringLiteral("RecordCursor"));
    videoForm->addRow(m_cursor);
    m_recompress = new QCheckBox(QStringLiteral("Recompress Video After Record (Less Size File)"), video);
    m_recompress->setObjectName(QStringLiteral("Recompress"));
    videoForm->addRow(m_recompress);

    m_compressor = new QComboBox(video);
    m_compressor->setObjectName(QStringLiteral("CodecsBox"));
    for (const RecorderCompressor &c : RecorderCompressors::list())
        m_compressor->addItem(c.description, c.name);
    m_about = new QPushButton(QStringLiteral("About"), video);
    m_about->setObjectName(QStringLiteral("AboutB"));
    m_configure = new QPushButton(QStringLiteral("Configure"), video);
    m_configure->setObjectName(QStringLiteral("ConfigB"));
    // FFmpeg's encoders have no about or configuration windows of their own.
    m_about->setEnabled(false);
    m_configure->setEnabled(false);
    auto *codecRow = new QWidget(video);
    auto *codecLayout = new QHBoxLayout(codecRow);
    codecLayout->setContentsMargins(0, 0, 0, 0);
    codecLayout->addWidget(m_compressor, 1);
    codecLayout->addWidget(m_about);
    codecLayout->addWidget(m_configure);
    videoForm->addRow(QStringLiteral("Video Codecs :"), codecRow);

    m_quality = makeBar(video, "QualityBar", 0, 100);
    m_qualityValue = makeLabel(video, "QualityValue");
    m_qualityLabel = new QLabel(QStringLiteral("Video Output Quality :"), video);
    videoForm->addRow(m_qualityLabel, barRow(video, m_quality, m_qualityValue));
    m_keyFrames = new QLineEdit(video);
    m_keyFrames->setObjectName(QStringLiteral("KeyFramesEdit"));
    auto *keyRow = new QWidget(video);
    auto *keyLayout = new QHBoxLayout(keyRow);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->addWidget(m_keyFrames);
    keyLayout->addWidget(new QLabel(QStringLiteral("frames"), keyRow));
    videoForm->addRow(QStringLiteral("Set key frames every"), keyRow);

    m_frameDelay = makeBar(video, "DelayFramesBar", 20, 1000);
    m_frameDelayValue = makeLabel(video, "DelayFramesValue");
    videoForm->addRow(QStringLiteral("Delay Frames :"), barRow(video, m_frameDelay, m_frameDelayValue));
    m_playbackRate = makeBar(video, "PlaybackRateBar", 1, 50);
    m_playbackRateValue = makeLabel(video, "PlaybackRateValue");
    videoForm->addRow(QStringLiteral("Playback Frame Rate : (FPS)"),
                      barRow(video, m_playbackRate, m_playbackRateValue));
    m_autoMode = new QCheckBox(QStringLiteral("Full Auto Mode ON (Synchronize  f/s)"), video);
    m_autoMode->setObjectName(QStringLiteral("AutoMode"));
    m_autoMode->setChecked(true);
    videoForm->addRow(m_autoMode);

    auto *audio = new QGroupBox(QStringLiteral("Audio"), this);
    auto *audioForm = new QFormLayout(audio);
    m_sound = new QCheckBox(QStringLiteral("Audio Record"), audio);
    m_sound->setObjectName(QStringLiteral("AudioRecord"));
    audioForm->addRow(m_sound);
    m_soundFormat = new QComboBox(audio);
    m_soundFormat->setObjectName(QStringLiteral("AudioFormatBox"));
    m_soundFormat->addItems(RecorderSoundFormats::displayTexts());
    audioForm->addRow(QStringLiteral("Audio Format :"), m_soundFormat);
    m_soundInput = new QComboBox(audio);
    m_soundInput->setObjectName(QStringLiteral("AudioInputBox"));
    m_soundInput->addItem(recorderText(RecorderText::DefaultSoundInput));
    m_soundInput->addItems(RecorderSoundSource::inputNames());
    audioForm->addRow(QStringLiteral("Audio Input :"), m_soundInput);
    m_volume = makeBar(audio, "AudioVolumeBar", 0, 100);
    m_volumeValue = makeLabel(audio, "AudioVolumeValue");
    audioForm->addRow(QStringLiteral("Audio Input Volume :"), barRow(audio, m_volume, m_volumeValue));

    m_apply = new QPushButton(QStringLiteral("OK"), this);
    m_apply->setObjectName(QStringLiteral("Button2"));
    m_apply->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Button3"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(video);
    layout->addWidget(audio);
    layout->addLayout(buttons);

    connect(m_apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects too
    connect(m_playbackRate, &QSlider::valueChanged, this, &RecorderOptionsDialog::playbackRateMoved);
    connect(m_frameDelay, &QSlider::valueChanged, this, &RecorderOptionsDialog::frameDelayMoved);
    connect(m_autoMode, &QCheckBox::toggled, this, &RecorderOptionsDialog::autoModeToggled);
    connect(m_quality, &QSlider::valueChanged, this, &RecorderOptionsDialog::updateLabels);
    connect(m_volume, &QSlider::valueChanged, this, &RecorderOptionsDialog::updateLabels);
    connect(m_compressor, &QComboBox::currentIndexChanged, this, &RecorderOptionsDialog::updateEnabled);
    connect(m_sound, &QCheckBox::toggled, this, &RecorderOptionsDialog::updateEnabled);
    connect(m_soundInput, &QComboBox::currentIndexChanged, this, &RecorderOptionsDialog::soundInputChosen);
    // Every move of a bar applies the volume bar to the chosen input.
    for (QSlider *bar : {m_quality, m_frameDelay, m_playbackRate, m_volume})
        connect(bar, &QSlider::valueChanged, this, &RecorderOptionsDialog::applyVolume);
}

void RecorderOptionsDialog::showValues()
{
    const RecorderSettings s = m_settings.bounded();
    m_priority->setCurrentIndex(s.threadPriority);
    m_filter->setCurrentIndex(int(s.colourFilter) == 1 ? 1 : 0);
    m_cursor->setChecked(s.recordCursor);
    m_recompress->setChecked(s.recompress);
    m_compressor->setCurrentIndex(s.compressor < m_compressor->count() ? s.compressor : -1);
    m_quality->setValue(s.quality / 100);
    m_keyFrames->setText(QString::number(s.keyFrameEvery));
    // Stored values are shown as they are, not pulled into step with each other.
    m_syncing = true;
    m_frameDelay->setValue(s.frameMs);
    m_playbackRate->setValue(s.playbackFps);
    m_syncing = false;
    m_sound->setChecked(s.recordSound);
    m_soundFormat->setCurrentIndex(s.soundFormat);
    m_soundInput->setCurrentIndex(s.soundInput > 0 && s.soundInput < m_soundInput->count() ? s.soundInput
                                                                                           : 0);
    soundInputChosen();
    updateLabels();
    updateEnabled();
    m_loading = false;
}

void RecorderOptionsDialog::soundInputChosen()
{
    // The bar shows the input's own level; an input without one leaves it at 0, disabled.
    const int level = RecorderSoundSource::inputVolume(m_soundInput->currentIndex());
    const bool wasLoading = m_loading;
    m_loading = true;
    m_volume->setValue(std::max(level, 0));
    m_loading = wasLoading;
    m_hasVolume = level >= 0;
    updateEnabled();
}

void RecorderOptionsDialog::applyVolume()
{
    if (!m_loading && m_hasVolume)
        RecorderSoundSource::setInputVolume(m_soundInput->currentIndex(), m_volume->value());
}

RecorderSettings RecorderOptionsDialog::values() const
{
    RecorderSettings s = m_settings;
    s.threadPriority = m_priority->currentIndex();
    s.colourFilter = m_filter->currentIndex() == 1 ? ColourFilter::Reverse : ColourFilter::Original;
    s.recordCursor = m_cursor->isChecked();
    s.recompress = m_recompress->isChecked();
    s.compressor = m_compressor->currentIndex();
    s.quality = m_quality->value() * 100;
    bool isNumber = false;
    const int keyFrames = m_keyFrames->text().trimmed().toInt(&isNumber);
    s.keyFrameEvery = isNumber ? keyFrames : 8;
    s.frameMs = m_frameDelay->value();
    s.playbackFps = m_playbackRate->value();
    s.recordSound = m_sound->isChecked();
    s.soundFormat = m_soundFormat->currentIndex();
    s.soundInput = m_soundInput->currentIndex() > 0 ? m_soundInput->currentIndex() : -1;
    if (m_hasVolume)
        s.soundVolume = m_volume->value();
    return s;
}

bool RecorderOptionsDialog::edit(Prompter &prompter, RecorderSettings &settings, QWidget *parent)
{
    RecorderOptionsDialog dialog(prompter, settings, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.values();
    return true;
}

void RecorderOptionsDialog::playbackRateMoved(int fps)
{
    if (m_autoMode->isChecked() && !m_syncing) {
        m_syncing = true;
        m_frameDelay->setValue(1000 / fps);
        m_syncing = false;
    }
    updateLabels();
}

void RecorderOptionsDialog::frameDelayMoved(int milliseconds)
{
    if (m_autoMode->isChecked() && !m_syncing) {
        m_syncing = true;
        m_playbackRate->setValue(1000 / milliseconds);
        m_syncing = false;
    }
    updateLabels();
}

void RecorderOptionsDialog::autoModeToggled(bool on)
{
    if (on)
        playbackRateMoved(m_playbackRate->value());
}

void RecorderOptionsDialog::updateLabels()
{
    m_frameDelayValue->setText(QStringLiteral("%1 Milisecond").arg(m_frameDelay->value()));
    m_playbackRateValue->setText(QStringLiteral("%1 fps").arg(m_playbackRate->value()));
    m_qualityValue->setText(QString::number(m_quality->value()));
    m_volumeValue->setText(QString::number(m_volume->value()));
}

void RecorderOptionsDialog::updateEnabled()
{
    const bool compressorChosen = m_compressor->currentIndex() >= 0;
    m_quality->setEnabled(compressorChosen);
    m_qualityLabel->setEnabled(compressorChosen);
    m_qualityValue->setEnabled(compressorChosen);
    const bool sound = m_sound->isChecked();
    m_soundFormat->setEnabled(sound);
    m_soundInput->setEnabled(sound);
    m_volume->setEnabled(sound && m_hasVolume);
    m_volumeValue->setEnabled(sound && m_hasVolume);
}
