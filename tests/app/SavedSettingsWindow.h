#pragma once

#include "access/DialogAnswers.h"
#include "app/ui/MainWindow.h"
#include "core/DateTime.h"
#include "core/ProgramClock.h"
#include "storage/SettingsFile.h"
#include "support/RecordingEventLog.h"
#include "support/ScriptedPrompter.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

/// A main window started on settings a test fills in first (m_settings, saved into a
/// fresh data folder by open()), at noon on 15 December 2026, with the welcome page first;
/// its dialogs are answered through m_answers.
class SavedSettingsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8()); // the autostart entry
        m_clock.set(datetime::fromQDateTime(QDateTime(QDate(2026, 12, 15), QTime(12, 0))));
        m_settings.CheckBox_PokPriv = true; // the welcome page first
    }
    // show: the window is shown and exposed, and what the start said is forgotten.
    MainWindow &open(bool show = false)
    {
        EXPECT_EQ(saveSettingsFile(m_dir.filePath(QStringLiteral("Posl.v17")), m_settings),
                  recordfile::WriteStatus::Ok);
        KioskEnvironment env{m_dir.path(), m_dir.filePath(QStringLiteral("kiosk.ini")), QSize(1280, 1024)};
        m_window = std::make_unique<MainWindow>(env, m_clock, m_log, &m_prompter);
        if (show) {
            m_window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
            m_prompter.warnings.clear();
        }
        return *m_window;
    }

    QTemporaryDir m_dir;
    SettingsData m_settings;
    ManualClock m_clock;
    RecordingEventLog m_log;
    ScriptedPrompter m_prompter;
    DialogAnswers m_answers;
    std::unique_ptr<MainWindow> m_window;
};
