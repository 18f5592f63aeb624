#pragma once

class QString;

/// The action choice (TAForm18) offered by the Home key in the welcome page and the game
/// window: its results and which buttons it shows.
namespace actionchoice {

enum class Result
{
    None = 0,
    LogOut = 1,
    CloseOfDay = 2,
    Reports = 3,
    Settings = 4,
    SwitchOff = 5
};

struct Layout
{
    bool logOutShown = true;
    bool closeOfDayShown = true;
    int width = 838;
};

// logInActive: administrator log-in is on with a non-empty list; closeOfDayOffered: the
// hall can close the cash day from here.
Layout layoutFor(bool logInActive, bool closeOfDayOffered);

} // namespace actionchoice
