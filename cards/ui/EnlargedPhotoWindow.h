#pragma once

#include <QDialog>
#include <QImage>

class Prompter;
class QLabel;

/// The enlarged photo of a client (TAForm61): the picture (Image_Foto) filling the
/// window above a 20-pixel panel (Panel1), centred with its proportions kept; the
/// window sized by enlargedPhotoWindowSize for the main window. Freed when closed.
class EnlargedPhotoWindow : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPanelHeight = 20;

    // Opens the window for the photo (after the click sound); nothing opens, and null is
    // returned, when there is no picture.
    static EnlargedPhotoWindow *showPhoto(const QString &title, const QImage &photo, Prompter &prompter,
                                          QWidget *mainWindow);

    QLabel *picture() const { return m_picture; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    EnlargedPhotoWindow(const QString &title, const QImage &photo, QWidget *parent);
    void place();

    QImage m_photo;
    QLabel *m_picture = nullptr; // Image_Foto
    QWidget *m_panel = nullptr;  // Panel1
};
