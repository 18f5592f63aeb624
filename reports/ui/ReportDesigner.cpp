#include "reports/ui/ReportDesigner.h"

#include "core/DateTime.h"
#include "reports/OrderReports.h"
#include "reports/Receipt.h"
#include "reports/ReportRenderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double kBandGap = 16; // band caption strip above each band, report pixels
constexpr double kHandle = 6;   // resize handle size
constexpr double kPreviewZoom = 0.55;
const QString kFilter = QStringLiteral("Report templates (*.xml *.fr3);;All files (*)");

/// One object on the page view: moves with the mouse; the corner handle resizes it.
class ObjectItem : public QGraphicsRectItem
{
public:
    ObjectItem(ReportDesigner *designer, int band, int object, const ReportObject &o, double bandTop)
        : QGraphicsRectItem(QRectF(QPointF(0, 0), o.rect.size().expandedTo(QSizeF(2, 2)))),
          m_designer(designer), m_band(band), m_object(object), m_bandTop(bandTop), m_data(o)
    {
        setPos(o.rect.left(), bandTop + o.rect.top());
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
        setPen(QPen(o.visible ? QColor(90, 90, 90) : QColor(200, 120, 120), 0, Qt::DashLine));
    }

    void paint(QPainter *p, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        QGraphicsRectItem::paint(p, option, widget);
        const QRectF r = rect();
        switch (m_data.kind) {
        case ReportObjectKind::Text: {
            QFont f = ReportRenderer::objectFont(m_data, QString());
            p->setFont(f);
            p->setPen(m_data.visible ? Qt::black : Qt::gray);
            if (m_data.framed)
                p->drawRect(r);
            p->drawText(r.adjusted(2, 0, -2, 0), int(m_data.align) | (m_data.wordWrap ? Qt::TextWordWrap : 0),
                        m_data.text);
            break;
        }
        case ReportObjectKind::Picture:
            if (!m_data.picture.isNull())
                p->drawImage(r, m_data.picture);
            else if (!m_data.text.isEmpty())
                p->drawImage(r, QImage(m_data.text));
            break;
        case ReportObjectKind::Line:
            p->setPen(QPen(Qt::black, m_data.lineWidth));
            p->drawLine(r.topLeft(), QPointF(r.right(), r.top()));
            break;
        case ReportObjectKind::Frame:
            p->setPen(QPen(Qt::black, m_data.lineWidth));
            p->drawRect(r);
            break;
        case ReportObjectKind::Chart:
            p->fillRect(r.adjusted(r.width() * 0.1, r.height() * 0.4, -r.width() * 0.7, -4),
                        QColor(70, 110, 180));
            p->fillRect(r.adjusted(r.width() * 0.4, r.height() * 0.2, -r.width() * 0.4, -4),
                        QColor(70, 110, 180));
            break;
        }
        if (isSelected())
            p->fillRect(handleRect(), Qt::blue);
    }

protected:
    QRectF handleRect() const
    {
        return QRectF(rect().bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle));
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        m_resizing = isSelected() && handleRect().adjusted(-2, -2, 2, 2).contains(e->pos());
        m_designer->objectClicked(m_band, m_object);
        if (!m_resizing)
            QGraphicsRectItem::mousePressEvent(e);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        if (!m_resizing) {
            QGraphicsRectItem::mouseMoveEvent(e);
            return;
        }
        prepareGeometryChange();
        setRect(QRectF(QPointF(0, 0), QSizeF(qMax(4.0, e->pos().x()), qMax(4.0, e->pos().y()))));
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        QGraphicsRectItem::mouseReleaseEvent(e);
        m_resizing = false;
        // the model takes the new geometry once the drag is over
        const QRectF r(pos().x(), pos().y() - m_bandTop, rect().width(), rect().height());
        QTimer::singleShot(0, m_designer, [d = m_designer, b = m_band, o = m_object, r] {
            d->objectGeometryChanged(b, o, r);
        });
    }

private:
    ReportDesigner *m_designer;
    int m_band;
    int m_object;
    double m_bandTop;
    ReportObject m_data;
    bool m_resizing = false;
};

QDoubleSpinBox *coordinateBox(QWidget *parent)
{
    auto *b = new QDoubleSpinBox(parent);
    b->setRange(-2000, 5000);
    b->setDecimals(2);
    return b;
}

} // namespace

ReportDesigner::ReportDesigner(ReportTemplate layout, std::function<void(Report &)> sample,
                               QStringList variables, QWidget *parent)
    : QDialog(parent), m_layout(std::move(layout)), m_sample(std::move(sample))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    resize(1400, 900);
    auto *root = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    auto button = [this, tools](const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    // the designer is an operator's tool window: its captions are plain symbols and field names
    button(QStringLiteral("📂"), &ReportDesigner::open)->setObjectName(QStringLiteral("open"));
    button(QStringLiteral("💾"), &ReportDesigner::save)->setObjectName(QStringLiteral("save"));
    button(QStringLiteral("💾…"), &ReportDesigner::saveAs)->setObjectName(QStringLiteral("saveAs"));
    button(QStringLiteral("+ T"), &ReportDesigner::addText)->setObjectName(QStringLiteral("addText"));
    button(QStringLiteral("✕"), &ReportDesigner::deleteSelected)->setObjectName(QStringLiteral("delete"));
    tools->addStretch();
    root->addLayout(tools);

    auto *split = new QSplitter(this);
    m_list = new QListWidget(split);
    m_list->setObjectName(QStringLiteral("objectList"));
    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, split);
    m_view->setBackgroundBrush(QColor(200, 200, 200));
    auto *panel = new QWidget(split);
    auto *form = new QFormLayout(panel);
    m_name = new QLineEdit(panel);
    m_text = new QPlainTextEdit(panel);
    m_text->setMaximumHeight(90);
    m_variables = new QComboBox(panel);
    m_variables->addItems(variables);
    auto *insert = new QPushButton(QStringLiteral("[ ]"), panel);
    auto *varRow = new QHBoxLayout;
    varRow->addWidget(m_variables, 1);
    varRow->addWidget(insert);
    m_left = coordinateBox(panel);
    m_top = coordinateBox(panel);
    m_width = coordinateBox(panel);
    m_height = coordinateBox(panel);
    m_fontSize = new QSpinBox(panel);
    m_fontSize->setRange(4, 120);
    m_align = new QComboBox(panel);
    m_align->addItems({QStringLiteral("◧"), QStringLiteral("▣"), QStringLiteral("◨")});
    m_bold = new QCheckBox(QStringLiteral("B"), panel);
    m_italic = new QCheckBox(QStringLiteral("I"), panel);
    m_frame = new QCheckBox(QStringLiteral("▭"), panel);
    m_visible = new QCheckBox(QStringLiteral("👁"), panel);
    m_stretch = new QCheckBox(QStringLiteral("↕"), panel);
    m_wrap = new QCheckBox(QStringLiteral("↩"), panel);
    auto *flags = new QHBoxLayout;
    for (QCheckBox *c : {m_bold, m_italic, m_frame, m_visible, m_stretch, m_wrap})
        flags->addWidget(c);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Text"), m_text);
    form->addRow(QString(), varRow);
    form->addRow(QStringLiteral("Left"), m_left);
    form->addRow(QStringLiteral("Top"), m_top);
    form->addRow(QStringLiteral("Width"), m_width);
    form->addRow(QStringLiteral("Height"), m_height);
    form->addRow(QStringLiteral("Size"), m_fontSize);
    form->addRow(QStringLiteral("Align"), m_align);
    form->addRow(flags);
    m_preview = new QLabel(panel);
    m_preview->setObjectName(QStringLiteral("livePreview"));
    m_preview->setMinimumSize(300, 420);
    m_preview->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    form->addRow(m_preview);
    split->setStretchFactor(1, 3);
    root->addWidget(split, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);

    m_previewTimer = new QTimer(this);
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(250);
    connect(m_previewTimer, &QTimer::timeout, this, &ReportDesigner::refreshPreview);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_loading || row < 0)
            return;
        const QStringList key = m_list->item(row)->data(Qt::UserRole).toString().split(QLatin1Char(':'));
        objectClicked(key.value(0).toInt(), key.value(1).toInt());
    });
    connect(insert, &QPushButton::clicked, this, [this] {
        m_text->insertPlainText(QLatin1Char('[') + m_variables->currentText() + QLatin1Char(']'));
    });
    connect(m_name, &QLineEdit::editingFinished, this, &ReportDesigner::applyPanel);
    connect(m_text, &QPlainTextEdit::textChanged, this, &ReportDesigner::applyPanel);
    for (QDoubleSpinBox *b : {m_left, m_top, m_width, m_height})
        connect(b, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::applyPanel);
    connect(m_fontSize, &QSpinBox::valueChanged, this, &ReportDesigner::applyPanel);
    connect(m_align, &QComboBox::currentIndexChanged, this, &ReportDesigner::applyPanel);
    for (QCheckBox *c : {m_bold, m_italic, m_frame, m_visible, m_stretch, m_wrap})
        connect(c, &QCheckBox::toggled, this, &ReportDesigner::applyPanel);

    rebuildScene();
    rebuildList();
    loadPanel();
    refreshPreview();
}

void ReportDesigner::rebuildScene()
{
    m_scene->clear();
    const double width =
        ReportTemplate::mmToPx(m_layout.page.widthMm - m_layout.page.leftMm - m_layout.page.rightMm);
    double y = 0;
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const ReportBand &band = m_layout.bands[b];
        auto *caption =
            m_scene->addText(bandKindName(band.kind) +
                             (band.dataSet.isEmpty() ? QString() : QStringLiteral(": ") + band.dataSet));
        caption->setPos(0, y - 2);
        caption->setScale(0.7);
        y += kBandGap;
        m_scene->addRect(QRectF(0, y, width, band.height), QPen(QColor(150, 150, 150)), QBrush(Qt::white));
        for (int o = 0; o < band.objects.size(); ++o) {
            auto *item = new ObjectItem(this, b, o, band.objects[o], y);
            m_scene->addItem(item);
            item->setSelected(b == m_band && o == m_object);
        }
        y += band.height;
    }
    m_scene->setSceneRect(-10, -10, width + 20, y + 20);
}

void ReportDesigner::rebuildList()
{
    m_loading = true;
    m_list->clear();
    for (int b = 0; b < m_layout.bands.size(); ++b)
        for (int o = 0; o < m_layout.bands[b].objects.size(); ++o) {
            auto *item = new QListWidgetItem(bandKindName(m_layout.bands[b].kind) + QStringLiteral(" / ") +
                                                 m_layout.bands[b].objects[o].name,
                                             m_list);
            item->setData(Qt::UserRole, QStringLiteral("%1:%2").arg(b).arg(o));
            if (b == m_band && o == m_object)
                m_list->setCurrentItem(item);
        }
    m_loading = false;
}

ReportObject *ReportDesigner::selectedObject()
{
    if (m_band < 0 || m_band >= m_layout.bands.size() || m_object < 0 ||
        m_object >= m_layout.bands[m_band].objects.size())
        return nullptr;
    return &m_layout.bands[m_band].objects[m_object];
}

void ReportDesigner::loadPanel()
{
    m_loading = true;
    const ReportObject *o = selectedObject();
    const ReportObject empty;
    const ReportObject &v = o ? *o : empty;
    m_name->setText(v.name);
    m_text->setPlainText(v.text);
    m_left->setValue(v.rect.left());
    m_top->setValue(v.rect.top());
    m_width->setValue(v.rect.width());
    m_height->setValue(v.rect.height());
    m_fontSize->setValue(v.fontSize);
    m_align->setCurrentIndex(v.align & Qt::AlignHCenter ? 1 : v.align & Qt::AlignRight ? 2 : 0);
    m_bold->setChecked(v.bold);
    m_italic->setChecked(v.italic);
    m_frame->setChecked(v.framed);
    m_visible->setChecked(v.visible);
    m_stretch->setChecked(v.stretch);
    m_wrap->setChecked(v.wordWrap);
    m_loading = false;
}

void ReportDesigner::applyPanel()
{
    ReportObject *o = selectedObject();
    if (m_loading || !o)
        return;
    const bool renamed = o->name != m_name->text();
    o->name = m_name->text();
    o->text = m_text->toPlainText();
    o->rect = QRectF(m_left->value(), m_top->value(), m_width->value(), m_height->value());
    o->fontSize = m_fontSize->value();
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    o->align = h[qBound(0, m_align->currentIndex(), 2)] | (o->align & Qt::AlignVertical_Mask);
    o->bold = m_bold->isChecked();
    o->italic = m_italic->isChecked();
    o->framed = m_frame->isChecked();
    o->visible = m_visible->isChecked();
    o->stretch = m_stretch->isChecked();
    o->wordWrap = m_wrap->isChecked();
    rebuildScene();
    if (renamed)
        rebuildList();
    schedulePreview();
}

void ReportDesigner::objectClicked(int band, int object)
{
    m_band = band;
    m_object = object;
    loadPanel();
    rebuildList();
    for (QGraphicsItem *item : m_scene->items())
        if (auto *o = dynamic_cast<ObjectItem *>(item))
            o->update();
}

void ReportDesigner::objectGeometryChanged(int band, int object, QRectF rect)
{
    m_band = band;
    m_object = object;
    if (ReportObject *o = selectedObject())
        o->rect = rect;
    loadPanel();
    rebuildScene();
    schedulePreview();
}

bool ReportDesigner::selectObject(const QString &name)
{
    for (int b = 0; b < m_layout.bands.size(); ++b)
        for (int o = 0; o < m_layout.bands[b].objects.size(); ++o)
            if (m_layout.bands[b].objects[o].name.compare(name, Qt::CaseInsensitive) == 0) {
                objectClicked(b, o);
                rebuildScene();
                return true;
            }
    return false;
}

void ReportDesigner::moveSelected(QPointF topLeft)
{
    if (ReportObject *o = selectedObject())
        objectGeometryChanged(m_band, m_object, QRectF(topLeft, o->rect.size()));
}

void ReportDesigner::resizeSelected(QSizeF size)
{
    if (ReportObject *o = selectedObject())
        objectGeometryChanged(m_band, m_object, QRectF(o->rect.topLeft(), size));
}

void ReportDesigner::addText()
{
    if (m_layout.bands.isEmpty())
        m_layout.bands.append(ReportBand{ReportBandKind::ReportTitle, 40, {}, false, {}});
    const int band = m_band >= 0 && m_band < m_layout.bands.size() ? m_band : 0;
    ReportObject o;
    int n = 1;
    while (m_layout.findObject(QStringLiteral("Memo%1").arg(n)))
        ++n;
    o.name = QStringLiteral("Memo%1").arg(n);
    o.rect = QRectF(0, 0, 150, 18.9);
    o.text = QStringLiteral("[") + m_variables->currentText() + QStringLiteral("]");
    m_layout.bands[band].objects.append(o);
    m_band = band;
    m_object = int(m_layout.bands[band].objects.size()) - 1;
    rebuildScene();
    rebuildList();
    loadPanel();
    schedulePreview();
}

void ReportDesigner::deleteSelected()
{
    if (!selectedObject())
        return;
    m_layout.bands[m_band].objects.removeAt(m_object);
    m_object = -1;
    rebuildScene();
    rebuildList();
    loadPanel();
    schedulePreview();
}

void ReportDesigner::schedulePreview()
{
    m_previewTimer->start();
}

QImage ReportDesigner::previewImage()
{
    Report r(m_layout);
    if (m_sample)
        m_sample(r);
    const PreparedReport p = ReportRenderer::prepare(r);
    return p.pages.isEmpty() ? QImage() : p.pageImage(0, kPreviewZoom);
}

void ReportDesigner::refreshPreview()
{
    m_preview->setPixmap(QPixmap::fromImage(previewImage()));
}

bool ReportDesigner::loadFile(const QString &path)
{
    auto t = ReportTemplate::load(path);
    if (!t)
        return false;
    m_layout = *t;
    m_fileName = path;
    m_band = m_object = -1;
    rebuildScene();
    rebuildList();
    loadPanel();
    refreshPreview();
    return true;
}

bool ReportDesigner::saveFile(const QString &path)
{
    if (!m_layout.save(path))
        return false;
    m_fileName = path;
    return true;
}

void ReportDesigner::open()
{
    const QString path = QFileDialog::getOpenFileName(this, windowTitle(), m_fileName, kFilter);
    if (!path.isEmpty())
        loadFile(path);
}

void ReportDesigner::save()
{
    if (m_fileName.isEmpty())
        saveAs();
    else
        saveFile(m_fileName);
}

void ReportDesigner::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, windowTitle(), m_fileName, kFilter);
    if (!path.isEmpty())
        saveFile(path);
}

namespace {

QStringList receiptVariables()
{
    QStringList v = {
        QStringLiteral("Name_Predpr"), QStringLiteral("Name_Zavd"),       QStringLiteral("INN_Zavd"),
        QStringLiteral("Adr_Zavd"),    QStringLiteral("FIOAdm"),          QStringLiteral("Nchet"),
        QStringLiteral("FIO"),         QStringLiteral("times"),           QStringLiteral("datas"),
        QStringLiteral("DatOpl"),      QStringLiteral("FIODK"),           QStringLiteral("KodDK"),
        QStringLiteral("AdresDK"),     QStringLiteral("TelDK"),           QStringLiteral("EmailDK"),
        QStringLiteral("summa3"),      QStringLiteral("procent"),         QStringLiteral("summa4"),
        QStringLiteral("summaA"),      QStringLiteral("Koplate"),         QStringLiteral("Nal"),
        QStringLiteral("Sdacha"),      QStringLiteral("poslednya_nadpis")};
    for (const char *f : {"NameIgr", "VremIgr", "KolIgr", "Cena", "Summa"})
        v.append(QStringLiteral("frxUserDataSet_Chek.\"%1\"").arg(QLatin1String(f)));
    return v;
}

} // namespace

QString designReceipt(QWidget *parent, Receipt &receipt)
{
    // a sample order so the live preview shows every line
    Order sample;
    sample.NChet = 123;
    sample.DT_Opl = datetime::fromQDateTime(QDateTime::currentDateTime());
    sample.Naim_Adm = QStringLiteral("Admin");
    sample.Kod = QStringLiteral("0001234");
    sample.Stoim = 300;
    sample.Skidka = 10;
    sample.SumSk = 30;
    sample.StoimItg = sample.Nalich = 270;
    for (int i = 1; i <= 2; ++i) {
        OrderLine g;
        g.NameIgri = QStringLiteral("Game %1").arg(i);
        g.Stoim = 150;
        g.VremIgr = 600;
        sample.PLKIgri.append(g);
    }
    const ReportFormat format = ReportFormat::plain();
    const ReportSettings settings;
    auto order = std::make_shared<const Order>(sample);
    auto current = std::make_shared<const Order *>(order.get());
    auto fill = [order, current, format, settings](Report &r) {
        r.setDataSet(Receipt::lineDataSet(current.get(), format)); // the closure keeps both alive
        Receipt::fillVariables(r, *order, settings, format);
    };
    ReportDesigner designer(receipt.report().layout(), fill, receiptVariables(), parent);
    if (designer.exec() != QDialog::Accepted)
        return QString();
    receipt.report().setLayout(designer.layout());
    return designer.fileName();
}

QString designCloseOfCash(QWidget *parent, OrderReports &reports, const CashDay &day)
{
    const Report sample = reports.closeOfCashReport(day);
    QStringList variables = {
        QStringLiteral("KassDen"),    QStringLiteral("DatZ"),      QStringLiteral("Chekov"),
        QStringLiteral("Gostey"),     QStringLiteral("Summa"),     QStringLiteral("SummSkid"),
        QStringLiteral("ZakKs"),      QStringLiteral("ZakKsSum"),  QStringLiteral("ZakKsSumnn"),
        QStringLiteral("ZakKsSumbn"), QStringLiteral("ZakKsSumAB")};
    for (const char *f : {"Name", "Kol", "Stoim"})
        variables.append(QStringLiteral("frxUserDataSet_ZakitKassi.\"%1\"").arg(QLatin1String(f)));
    auto fill = [sample](Report &r) {
        const ReportTemplate layout = r.layout();
        r = sample;
        r.setLayout(layout);
    };
    ReportDesigner designer(reports.closeOfCashTemplate(), fill, variables, parent);
    if (designer.exec() != QDialog::Accepted)
        return QString();
    reports.closeOfCashTemplate() = designer.layout();
    return designer.fileName();
}
