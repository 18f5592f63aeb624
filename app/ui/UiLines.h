#pragma once

// Message lines of the window texts that have no line of their own elsewhere.
namespace UiLines {
constexpr int kShortAddress = 700;    // the establishment address is too short
constexpr int kSkinChoiceTitle = 701; // title of the skin choice
constexpr int kSkinFirst = 702;       // names of the skins, in their order (six lines)
constexpr int kSaveLanguageTitle = 708; // title of the dialog that writes the table as a ".lng" file
constexpr int kLanguageSaved = 709;   // the table was written
constexpr int kSaveLanguageButton = 710; // caption of the button that writes it
} // namespace UiLines
