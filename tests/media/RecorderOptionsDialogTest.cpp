#include "media/ui/RecorderOptionsDialog.h"

#include "RecorderTestSupport.h"
#include "media/RecorderCompressors.h"
#include "media/RecorderSoundSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "RecorderOptionsDialogTest";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class RecorderOptionsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { application(); }

    template <typename T> T *control(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ScriptedPrompter m_prompter;
};

} // namespace

TEST_F(RecorderOptionsDialogTest, ShowsTheStoredValuesWithTheTableTexts)
{
    RecorderSettings s;
    s.threadPriority = 4;
    s.colourFilter = ColourFilter::Reverse;
    s.recordCursor = false;
    s.compressor = RecorderCompressors::indexOf(QStringLiteral("msvideo1"));
    s.quality = 7300;
    s.keyFrameEvery = 12;
    s.frameMs = 50; // stored out of step with the rate: shown as stored
    s.playbackFps = 10;
    RecorderOptionsDialog dialog(m_prompter, s);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TfrmOption"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройки"));
    EXPECT_EQ(control<QPushButton>(dialog, "Button2")->text(), QStringLiteral("Применить"));
    EXPECT_EQ(control<QPushButton>(dialog, "Button3")->text(), QStringLiteral("Отмена"));
    EXPECT_TRUE(control<QPushButton>(dialog, "Button2")->isDefault());
    EXPECT_EQ(m_prompter.clicks, 1);

    EXPECT_EQ(control<QComboBox>(dialog, "PriorityBox")->currentIndex(), 4);
    EXPECT_EQ(control<QComboBox>(dialog, "FilterColorBox")->currentIndex(), 1);
    EXPECT_FALSE(control<QCheckBox>(dialog, "RecordCursor")->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog, "CodecsBox")->currentData().toString(), QStringLiteral("msvideo1"));
    EXPECT_EQ(control<QSlider>(dialog, "QualityBar")->value(), 73);
    EXPECT_EQ(control<QLabel>(dialog, "QualityValue")->text(), QStringLiteral("73"));
    EXPECT_EQ(control<QLineEdit>(dialog, "KeyFramesEdit")->text(), QStringLiteral("12"));
    EXPECT_EQ(control<QSlider>(dialog, "DelayFramesBar")->value(), 50);
    EXPECT_EQ(control<QSlider>(dialog, "PlaybackRateBar")->value(), 10);
    EXPECT_EQ(control<QLabel>(dialog, "DelayFramesValue")->text(), QStringLiteral("50 Milisecond"));
    EXPECT_EQ(control<QLabel>(dialog, "PlaybackRateValue")->text(), QStringLiteral("10 fps"));
    EXPECT_TRUE(control<QCheckBox>(dialog, "AutoMode")->isChecked());
    EXPECT_FALSE(control<QPushButton>(dialog, "AboutB")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(dialog, "ConfigB")->isEnabled());
}

// With auto mode the two frame bars follow each other by integer division; without
// it they move alone; ticking it sets the delay from the rate.
TEST_F(RecorderOptionsDialogTest, AutoModeKeepsTheFrameBarsInStep)
{
    RecorderOptionsDialog dialog(m_prompter, RecorderSettings{});
    auto *delay = control<QSlider>(dialog, "DelayFramesBar");
    auto *rate = control<QSlider>(dialog, "PlaybackRateBar");
    auto *autoMode = control<QCheckBox>(dialog, "AutoMode");
    enum class Bar
    {
        Delay,
        Rate,
        AutoOn,
        AutoOff
    };
    struct Step
    {
        Bar bar;
        int value;
        int expectedDelay;
        int expectedRate;
    };
    const Step steps[] = {
        {Bar::Rate, 25, 40, 25},     {Bar::Delay, 300, 300, 3}, {Bar::Delay, 150, 150, 6},
        {Bar::Delay, 1000, 1000, 1}, {Bar::Rate, 50, 20, 50},   {Bar::Delay, 333, 333, 3},
        {Bar::AutoOff, 0, 333, 3},   {Bar::Rate, 7, 333, 7},    {Bar::Delay, 90, 90, 7},
        {Bar::AutoOn, 0, 142, 7},
    };
    for (const Step &s : steps) {
        switch (s.bar) {
        case Bar::Delay:
            delay->setValue(s.value);
            break;
        case Bar::Rate:
            rate->setValue(s.value);
            break;
        case Bar::AutoOn:
            autoMode->setChecked(true);
            break;
        case Bar::AutoOff:
            autoMode->setChecked(false);
            break;
        }
        EXPECT_EQ(delay->value(), s.expectedDelay) << "step to " << s.value;
        EXPECT_EQ(rate->value(), s.expectedRate) << "step to " << s.value;
    }
    EXPECT_EQ(control<QLabel>(dialog, "DelayFramesValue")->text(), QStringLiteral("142 Milisecond"));
    EXPECT_EQ(control<QLabel>(dialog, "PlaybackRateValue")->text(), QStringLiteral("7 fps"));
}

TEST_F(RecorderOptionsDialogTest, ControlsAreEnabledOnlyWhenTheyApply)
{
    RecorderSettings s;
    s.compressor = -1;
    s.recordSound = false;
    RecorderOptionsDialog dialog(m_prompter, s);
    auto *codecs = control<QComboBox>(dialog, "CodecsBox");
    auto *quality = control<QSlider>(dialog, "QualityBar");
    auto *sound = control<QCheckBox>(dialog, "AudioRecord");
    auto *format = control<QComboBox>(dialog, "AudioFormatBox");
    auto *input = control<QComboBox>(dialog, "AudioInputBox");
    EXPECT_FALSE(quality->isEnabled());
    EXPECT_FALSE(format->isEnabled());
    EXPECT_FALSE(input->isEnabled());
    codecs->setCurrentIndex(0);
    EXPECT_TRUE(quality->isEnabled());
    sound->setChecked(true);
    EXPECT_TRUE(format->isEnabled());
    EXPECT_TRUE(input->isEnabled());
    EXPECT_EQ(format->count(), 20);
}

TEST_F(RecorderOptionsDialogTest, ApplyGivesTheShownValuesCancelKeepsThem)
{
    RecorderSettings s;
    s.folder = QStringLiteral("/srv/rec");
    s.enabled = true;
    s.soundVolume = 55;
    {
        RecorderOptionsDialog dialog(m_prompter, s);
        control<QComboBox>(dialog, "PriorityBox")->setCurrentIndex(0);
        control<QComboBox>(dialog, "FilterColorBox")->setCurrentIndex(1);
        control<QComboBox>(dialog, "CodecsBox")->setCurrentIndex(2);
        control<QSlider>(dialog, "QualityBar")->setValue(42);
        control<QSlider>(dialog, "PlaybackRateBar")->setValue(20);
        control<QCheckBox>(dialog, "AudioRecord")->setChecked(true);
        control<QComboBox>(dialog, "AudioFormatBox")->setCurrentIndex(13);
        control<QCheckBox>(dialog, "Recompress")->setChecked(true);
        struct KeyFrames
        {
            const char *text;
            int stored;
        };
        for (const KeyFrames k :
             {KeyFrames{"12", 12}, KeyFrames{" 30 ", 30}, KeyFrames{"abc", 8}, KeyFrames{"", 8}}) {
            control<QLineEdit>(dialog, "KeyFramesEdit")->setText(QLatin1String(k.text));
            EXPECT_EQ(dialog.values().keyFrameEvery, k.stored) << k.text;
        }
        control<QPushButton>(dialog, "Button2")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const RecorderSettings v = dialog.values();
        EXPECT_EQ(v.threadPriority, 0);
        EXPECT_EQ(v.colourFilter, ColourFilter::Reverse);
        EXPECT_EQ(v.compressor, 2);
        EXPECT_EQ(v.quality, 4200);
        EXPECT_EQ(v.playbackFps, 20);
        EXPECT_EQ(v.frameMs, 50);
        EXPECT_TRUE(v.recordSound);
        EXPECT_EQ(v.soundFormat, 13);
        EXPECT_EQ(v.soundInput, -1);
        EXPECT_TRUE(v.recompress);
        // Fields the dialog does not show pass through.
        EXPECT_EQ(v.folder, s.folder);
        EXPECT_TRUE(v.enabled);
    }
    RecorderOptionsDialog dialog(m_prompter, s);
    control<QSlider>(dialog, "QualityBar")->setValue(10);
    control<QPushButton>(dialog, "Button3")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

namespace {

constexpr auto kLevelInput = "levelsink1.monitor"; // the test service's input for level changes

// The input's level as the sound server reports it, in percent.
int serverLevel()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-source-volume"), QLatin1String(kLevelInput)});
    pactl.waitForFinished(10000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("(\\d+)%")).match(QString::fromUtf8(pactl.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// The volume bar shows the chosen input's level and sets it on every bar move (an input
// of the test command's PulseAudio server).
TEST_F(RecorderOptionsDialogTest, VolumeBarShowsAndSetsTheInputLevel)
{
    ASSERT_TRUE(QProcessEnvironment::systemEnvironment().contains(QStringLiteral("PULSE_SERVER")))
        << "no PulseAudio server (PULSE_SERVER)";
    const int input = RecorderSoundSource::inputNames().indexOf(QLatin1String(kLevelInput)) + 1;
    ASSERT_GT(input, 0) << "the sound server has no " << kLevelInput;
    ASSERT_TRUE(RecorderSoundSource::setInputVolume(input, 30));
    ASSERT_EQ(serverLevel(), 30);
    RecorderSettings s;
    s.recordSound = true;
    s.soundInput = input;
    s.soundVolume = 80; // the input's own level is shown, not the stored one
    RecorderOptionsDialog dialog(m_prompter, s);
    auto *volume = control<QSlider>(dialog, "AudioVolumeBar");
    auto *inputs = control<QComboBox>(dialog, "AudioInputBox");
    EXPECT_EQ(inputs->currentText(), QLatin1String(kLevelInput));
    EXPECT_TRUE(volume->isEnabled());
    EXPECT_EQ(volume->value(), 30);
    EXPECT_EQ(serverLevel(), 30); // showing the dialog changed nothing

    volume->setValue(65);
    EXPECT_EQ(serverLevel(), 65);
    EXPECT_EQ(control<QLabel>(dialog, "AudioVolumeValue")->text(), QStringLiteral("65"));
    EXPECT_EQ(dialog.values().soundVolume, 65);
    EXPECT_EQ(dialog.values().soundInput, input);
    control<QCheckBox>(dialog, "AudioRecord")->setChecked(false);
    EXPECT_FALSE(volume->isEnabled());
}

// Without a sound server no input has a level: the bar stays at 0, disabled, and the
// stored level is kept.
TEST_F(RecorderOptionsDialogTest, InputWithoutLevelLeavesTheBarDisabled)
{
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    RecorderSettings s;
    s.recordSound = true;
    s.soundVolume = 55;
    {
        RecorderOptionsDialog dialog(m_prompter, s);
        auto *volume = control<QSlider>(dialog, "AudioVolumeBar");
        EXPECT_FALSE(volume->isEnabled());
        EXPECT_EQ(volume->value(), 0);
        EXPECT_EQ(control<QComboBox>(dialog, "AudioInputBox")->count(), 1); // the default input only
        EXPECT_EQ(dialog.values().soundVolume, 55);
    }
    if (server.isEmpty())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);
}
