#pragma once

#include "media/RecorderSettings.h"

#include <QDialog>
#include <QStringList>

class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

/// The screen recorder's options dialog (form TfrmOption): priority, colours, pointer,
/// compressor and its quality and key frames, the two frame bars kept in step, sound.
/// It only moves values between its controls and a RecorderSettings.
class RecorderOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    RecorderOptionsDialog(Prompter &prompter, const RecorderSettings &settings, QWidget *parent = nullptr);

    // The shown values over the settings given at creation (valid after Apply).
    RecorderSettings values() const;
    // Shows the dialog modally; on Apply writes the values into `settings`.
    static bool edit(Prompter &prompter, RecorderSettings &settings, QWidget *parent = nullptr);

private:
    void buildControls();
    void showValues();
    void playbackRateMoved(int fps);
    void frameDelayMoved(int milliseconds);
    void autoModeToggled(bool on);
    void updateLabels();
    void updateEnabled();
    void soundInputChosen();
    void applyVolume();

    RecorderSettings m_settings;
    bool m_syncing = false;   // one bar is being set from the other
    bool m_loading = true;    // the stored values are being shown
    bool m_hasVolume = false; // the chosen input has a level to set
    QComboBox *m_priority = nullptr;
    QComboBox *m_filter = nullptr;
    QCheckBox *m_cursor = nullptr;
    QCheckBox *m_recompress = nullptr;
    QComboBox *m_compressor = nullptr;
    QPushButton *m_about = nullptr;
    QPushButton *m_configure = nullptr;
    QSlider *m_quality = nullptr;
    QLabel *m_qualityLabel = nullptr;
    QLabel *m_qualityValue = nullptr;
    QLineEdit *m_keyFrames = nullptr;
    QSlider *m_frameDelay = nullptr;
    QLabel *m_frameDelayValue = nullptr;
    QSlider *m_playbackRate = nullptr;
    QLabel *m_playbackRateValue = nullptr;
    QCheckBox *m_autoMode = nullptr;
    QCheckBox *m_sound = nullptr;
    QComboBox *m_soundFormat = nullptr;
    QComboBox *m_soundInput = nullptr;
    QSlider *m_volume = nullptr;
    QLabel *m_volumeValue = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
};
