#include "cards/ui/EnlargedPhotoWindow.h"

#include "cards/EnlargedPhoto.h"
#include "core/Prompter.h"

#include <QLabel>
#include <QPixmap>

EnlargedPhotoWindow::EnlargedPhotoWindow(const QString &title, const QImage &photo, QWidget *parent)
    : QDialog(parent), m_photo(photo)
{
    setObjectName(QStringLiteral("TAForm61"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Изображение") : title);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image_Foto"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
}

EnlargedPhotoWindow *EnlargedPhotoWindow::showPhoto(const QString &title, const QImage &photo,
                                                    Prompter &prompter, QWidget *mainWindow)
{
    prompter.ClickSound();
    if (photo.isNull())
        return nullptr; // a photo that cannot be read: the window closes at once
    auto *window = new EnlargedPhotoWindow(title, photo, mainWindow);
    const QSize size = enlargedPhotoWindowSize(photo.size(), mainWindow ? mainWindow->size() : photo.size());
    window->setFixedSize(size); // a single border: not resizable
    window->setWindowModality(Qt::ApplicationModal);
    if (mainWindow)
        window->move(mainWindow->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    window->show();
    return window;
}

void EnlargedPhotoWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    place();
}

void EnlargedPhotoWindow::place()
{
    m_panel->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
    m_picture->setGeometry(0, 0, width(), height() - kPanelHeight);
    m_picture->setPixmap(
        QPixmap::fromImage(m_photo.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
