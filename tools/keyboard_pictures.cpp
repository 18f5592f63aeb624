// Pictures of the on-screen keyboard (TAForm20) for the README: the Russian layout
// with a name typed on its keys, the English layout with Shift held, the Kazakh
// letters, and the pop-up notice in the dark skin's style; rendered with
// QWidget::grab() into the folder given (docs/screenshots).
#include "WidgetPicture.h"
#include "app/ui/Skins.h"
#include "core/Settings.h"
#include "core/ui/KeyboardKey.h"
#include "core/ui/KeyboardLayouts.h"
#include "core/ui/PopupNotice.h"
#include "core/ui/ScreenKeyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <cstdio>

namespace {

// Types on the keyboard's own keys, Shift where a character needs it.
void type(ScreenKeyboard &keyboard, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            keyboard.findChild<KeyboardKey *>(QStringLiteral("Key_Space"))->click();
            continue;
        }
        KeyboardKey *key = keyboard.keyFor(QString(c));
        if (!key) {
            keyboard.findChild<KeyboardKey *>(QStringLiteral("Key_Shift"))->click();
            key = keyboard.keyFor(QString(c));
        }
        if (key)
            key->click();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyboard_pictures <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    applySkin(app, kDefaultSkinIndex);
    SettingsData settings;
    settings.keyboardWidth = 1000;
    settings.keyboardHeight = 400;
    bool ok = true;

    ScreenKeyboard::Memory russian;
    ScreenKeyboard typed(settings, russian, {});
    type(typed, QString::fromUtf8("Иван Петров"));
    ok &= saveWidgetPicture(typed, out.filePath(QStringLiteral("keyboard.png")));

    ScreenKeyboard::Memory english{keyboardlayouts::kRussian, keyboardlayouts::kEnglish};
    ScreenKeyboard shifted(settings, english, QStringLiteral("Racing "));
    shifted.findChild<KeyboardKey *>(QStringLiteral("Key_Shift"))->click();
    ok &= saveWidgetPicture(shifted, out.filePath(QStringLiteral("keyboard_english.png")));

    ScreenKeyboard::Memory kazakh{keyboardlayouts::kKazakh, keyboardlayouts::kKazakh};
    ScreenKeyboard national(settings, kazakh, QString::fromUtf8("Әлия"));
    ok &= saveWidgetPicture(national, out.filePath(QStringLiteral("keyboard_kazakh.png")));

    PopupNotice notice;
    notice.setStyle(PopupNotice::Style::Obsidian);
    notice.fitTo(QRect(0, 0, 1280, 1024));
    notice.addMessage(QString::fromUtf8("Внимание"),
                      QString::fromUtf8("Соединение с Базой Данных сервера отсутствует."));
    ok &= saveWidgetPicture(notice, out.filePath(QStringLiteral("notice.png")));
    return ok ? 0 : 1;
}
