#pragma once

#include <QString>
#include <span>

class QApplication;

/// One look of the program, chosen by the skin index kept in the settings.
struct Skin
{
    int index;          // the stored skin index
    const char *name;   // shown in the skin choice
    const char *window; // window background
    const char *panel;  // group boxes, tool bars
    const char *text;
    const char *accent; // selection, default button, checked items
    const char *accentText;
    const char *border;
};

std::span<const Skin> skins();
const Skin &skinFor(int index); // an unknown index gives the first skin
inline constexpr int kDefaultSkinIndex = 80;

// Applies the skin to the whole application: the Fusion style, a palette and a style
// sheet with touch-friendly sizes (message boxes and dialogs follow it too).
void applySkin(QApplication &app, int index);
QString skinStyleSheet(const Skin &skin);
