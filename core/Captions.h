#pragma once

#include <array>
#include <span>

/// One caption of a window control: the control's object name, the message line
/// that holds its text and the longest text it takes (MsgMax).
struct CaptionEntry
{
    const char *objectName; // "Control"; "Control#i" = item or column i; "Window/Control" in a dialog
    int line;               // message line
    int maxLength;          // 8..100 characters
};

// Every control caption of the main window and its dialogs, in the order they are applied.
std::span<const CaptionEntry> captionEntries();

// Lines the code uses directly, beside the caption table.
namespace CaptionLines {
constexpr int kWelcome = 10;      // followed by " Vimbo 2.17", max 40
constexpr int kWelcomeHint = 11;  // padded by a space on each side, max 40
constexpr int kMaker = 12;        // followed by a space and the maker's name, max 50
constexpr int kReleaseDate = 883; // followed by a space and the release date, max 50
constexpr int kWelcomeMax = 40;
constexpr int kMakerMax = 50;
constexpr int kMonthFirst = 22;   // January..December: 22..33
constexpr int kWeekdayFirst = 34; // Monday..Sunday: 34..40
constexpr int kCalendarNameMax = 30;
constexpr int kVisitorCounter = 906; // "Посетитель 1 из 5"
constexpr int kWarningCaption = 15;  // caption of the warning box
constexpr int kLanguageFileTitle = 280;
// Hints of the control panel's seven items, each padded by a space on each side, max 50.
constexpr std::array<int, 7> kControlPanelHints{1338, 136, 135, 137, 138, 139, 140};
constexpr int kControlPanelHintMax = 50;
} // namespace CaptionLines
