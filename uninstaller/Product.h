#pragma once

// The fixed names and texts of the installation that the uninstaller removes. They are
// the same on every platform; the Windows build compiles them to Windows-1251.

namespace uninstall {

inline constexpr const char *kProductName = "Vimbo 2.17";
inline constexpr const char *kUninstallParentKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr const char *kFolderNameValue = "Nazva_Papki"; // Start-menu folder name

inline constexpr const char *kDefaultFolderName = "Vimbo 2.17";
// Values of the uninstall key that the installation writes besides the folder name.
inline constexpr const char *kDisplayNameValue = "DisplayName";
inline constexpr const char *kUninstallStringValue = "UninstallString";
inline constexpr const char *kInstallLocationValue = "InstallLocation";

// Shortcut base names: kProductName, then these prefixes before it.
inline constexpr const char *kUninstallLinkPrefix = "Uninstall_";
inline constexpr const char *kHelpLinkPrefix = "Help ";

// The confirmation box: the question keeps its 17 trailing spaces (they widen the box),
// the caption its one trailing space.
inline constexpr const char *kConfirmationText = "Удалить Vimbo 2.17?                 ";
inline constexpr const char *kConfirmationCaption = "Внимание ";

} // namespace uninstall
