// The enlarged photo of a client: a double click on the photo of the cards page or of
// the card dialog opens it (TAForm61), from the database or the client-photo folder.
#include "MainWindow.h"
#include "cards/CardRegistry.h"
#include "cards/EnlargedPhoto.h"
#include "cards/ui/CardDialog.h"
#include "cards/ui/CardsPage.h"
#include "cards/ui/EnlargedPhotoWindow.h"
#include "core/Prompter.h"
#include "db/Database.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTreeWidget>
#include <functional>

namespace {

/// Runs an action on a double click on the watched widget.
class DoubleClickAction : public QObject
{
public:
    DoubleClickAction(QWidget *watched, std::function<void()> action)
        : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void MainWindow::buildPhotoViewer()
{
    // The cards page: the photo of the holder selected in the list.
    auto *photo = m_cardsPage->findChild<QLabel *>(QStringLiteral("Image_FotoKientDK"));
    auto *list = m_cardsPage->findChild<QTreeWidget *>(QStringLiteral("ListView_DK"));
    if (!photo || !list)
        return;
    new DoubleClickAction(photo, [this, list] {
        QTreeWidgetItem *item = list->currentItem();
        if (item)
            showClientPhoto(list->indexOfTopLevelItem(item));
    });
}

void MainWindow::watchCardDialogPhoto(CardDialog &dialog)
{
    // The card dialog: the registry holder whose code is the prepared order's code.
    auto *photo = dialog.findChild<QLabel *>(QStringLiteral("Image_B"));
    if (!photo)
        return;
    new DoubleClickAction(photo, [this, &dialog] {
        const QString code = dialog.entry().prepared().Kod;
        const QList<CardHolder> &holders = m_hall->cards().holders();
        for (int row = 0; row < holders.size(); ++row)
            if (!code.isEmpty() && holders.at(row).Kod == code) {
                showClientPhoto(row, &dialog);
                return;
            }
    });
}

EnlargedPhotoWindow *MainWindow::showClientPhoto(int holderRow, QWidget *over)
{
    const QList<CardHolder> &holders = m_hall->cards().holders();
    if (holderRow < 0 || holderRow >= holders.size())
        return nullptr;
    const CardHolder &holder = holders.at(holderRow);
    PhotoSource source;
    source.kind = 2;
    source.id = holder.ID;
    if (!holder.Foto.isEmpty())
        source.fileName = QDir(m_hall->cards().photoFolder()).filePath(holder.Foto);
    const QImage picture =
        loadEnlargedPhoto(source, m_hall->database(), m_hall->settings().CheckBox_FotoBD, m_env.dataFolder);
    EnlargedPhotoWindow *window = EnlargedPhotoWindow::showPhoto(holder.FIO, picture, *m_prompter, this);
    if (window && over)
        window->raise(); // above the card dialog that asked for it
    return window;
}
