// Pictures of the staff-access dialogs for the README: the digit pad (TAForm8) with
// three digits typed and the action choice (TAForm18) with every button, in the
// default skin, rendered with QWidget::grab() into the folder given (docs/screenshots).
#include "WidgetPicture.h"
#include "access/ActionChoice.h"
#include "access/ui/ActionChoiceDialog.h"
#include "access/ui/DigitPad.h"
#include "app/ui/Skins.h"
#include "core/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

namespace {

class SilentPrompter : public Prompter
{
public:
    void ShowWarning(const QString &) override {}
    bool AskYesNo(const QString &, Sound) override { return false; }
    void ClickSound() override {}
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: access_pictures <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    applySkin(app, kDefaultSkinIndex);
    SilentPrompter prompter;

    DigitPad pad(100);
    for (int digit : {4, 0, 7})
        pad.pressDigit(digit);
    ActionChoiceDialog choice(actionchoice::layoutFor(true, true), prompter);

    const bool ok = saveWidgetPicture(pad, out.filePath(QStringLiteral("digitpad.png"))) &
                    saveWidgetPicture(choice, out.filePath(QStringLiteral("actionchoice.png")));
    return ok ? 0 : 1;
}
