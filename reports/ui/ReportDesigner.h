#pragma once

#include "reports/Report.h"
#include "reports/ReportTemplate.h"

#include <QDialog>
#include <functional>

struct CashDay;
class OrderReports;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTimer;
class Receipt;

/// The template designer: the page with its bands, objects to select, move and
/// resize, an object list, a property panel, a live preview and file load/save.
class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    // sample fills the variables and data sets the live preview shows.
    ReportDesigner(ReportTemplate layout, std::function<void(Report &)> sample, QStringList variables,
                   QWidget *parent = nullptr);

    const ReportTemplate &layout() const { return m_layout; }
    const QString &fileName() const { return m_fileName; }
    bool loadFile(const QString &path);
    bool saveFile(const QString &path);

    // what the page view and the panel do, for scripts and tests
    bool selectObject(const QString &name);
    ReportObject *selectedObject();
    void moveSelected(QPointF topLeft); // within its band, report pixels
    void resizeSelected(QSizeF size);
    void addText();
    void deleteSelected();
    QImage previewImage();

    // called by the page view's items
    void objectGeometryChanged(int band, int object, QRectF rect);
    void objectClicked(int band, int object);

private:
    void rebuildScene();
    void rebuildList();
    void loadPanel();
    void applyPanel();
    void schedulePreview();
    void refreshPreview();
    void open();
    void save();
    void saveAs();

    ReportTemplate m_layout;
    std::function<void(Report &)> m_sample;
    QString m_fileName;
    int m_band = -1;
    int m_object = -1;
    bool m_loading = false;
    QGraphicsScene *m_scene;
    QGraphicsView *m_view;
    QListWidget *m_list;
    QLineEdit *m_name;
    QPlainTextEdit *m_text;
    QComboBox *m_variables;
    QDoubleSpinBox *m_left, *m_top, *m_width, *m_height;
    QSpinBox *m_fontSize;
    QComboBox *m_align;
    QCheckBox *m_bold, *m_italic, *m_frame, *m_visible, *m_stretch, *m_wrap;
    QLabel *m_preview;
    QTimer *m_previewTimer;
};

// Button_Disin_Chek: designs the receipt template on a sample order; when the operator
// closes with OK the receipt uses the result. Returns the file it was saved to, if any.
QString designReceipt(QWidget *parent, Receipt &receipt);
// Button_Disin_ZK: designs the close-of-cash template on a cash day.
QString designCloseOfCash(QWidget *parent, OrderReports &reports, const CashDay &day);
