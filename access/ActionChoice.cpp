#include "ActionChoice.h"

namespace actionchoice {

Layout layoutFor(bool logInActive, bool closeOfDayOffered)
{
    Layout layout;
    if (!logInActive) {
        layout.logOutShown = false;
        layout.width = 672;
    }
    if (!closeOfDayOffered) {
        layout.closeOfDayShown = false;
        layout.width -= 166;
    }
    return layout;
}

} // namespace actionchoice
