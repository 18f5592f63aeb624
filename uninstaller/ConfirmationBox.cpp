#include "ConfirmationBox.h"

#include "Product.h"

#include <QMessageBox>

namespace uninstall {

std::unique_ptr<QMessageBox> makeConfirmationBox()
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromUtf8(kConfirmationCaption),
                                             QString::fromUtf8(kConfirmationText),
                                             QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

bool askForConfirmation()
{
    return makeConfirmationBox()->exec() == QMessageBox::Yes;
}

} // namespace uninstall
