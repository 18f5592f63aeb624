#pragma once

#include <memory>

class QMessageBox;

namespace uninstall {

// The one question the uninstaller asks: error icon, Yes and No, Yes the default.
std::unique_ptr<QMessageBox> makeConfirmationBox();

// Shows the box; true only when the answer is Yes.
bool askForConfirmation();

} // namespace uninstall
