#pragma once

#include <map>
#include <utility>
#include <vector>

struct _XDisplay;

namespace platform {

/// The keys the X server acts on by itself, switched off in the keyboard map while the
/// lockdown is on: Ctrl+Alt+F1..F12 (switch to a console), Ctrl+Alt+Backspace (stop
/// the server) and the server's private grab actions (Ctrl+Alt+KP_Divide and
/// KP_Multiply break or kill grabs). Their key actions in the core keyboard's map (the
/// server copies it to every keyboard attached) become "no action"; the actions taken
/// away are put back by restore(). A program that loads a new keyboard map in between
/// brings the actions back: switchOff() again takes them away (LockdownKeys calls it
/// on every map change).
class LockdownConsoleKeys
{
public:
    // The action types of those keys (XkbSA_SwitchScreen, XkbSA_Terminate and
    // XkbSA_XFree86Private).
    static bool isServerAction(unsigned char actionType);
    // How many such actions the core keyboard's map holds now (-1 without XKB).
    static int countServerActions(_XDisplay *display);

    // Takes the actions away; returns how many were taken (0: none left, -1: no XKB).
    int switchOff(_XDisplay *display);
    // Puts back every action taken where the key still has no action; returns how many.
    int restore(_XDisplay *display);
    bool holdsActions() const { return !m_taken.empty(); }

private:
    // (keycode, action index) -> the action as it was (the raw bytes of an XkbAction).
    std::map<std::pair<int, int>, std::vector<unsigned char>> m_taken;
};

} // namespace platform
