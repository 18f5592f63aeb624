#include "reports/ui/ReportPreviewWindow.h"

#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportRenderer.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr double kZoomStep = 1.25;
constexpr int kPageGap = 12;
} // namespace

ReportPreviewWindow::ReportPreviewWindow(PreparedReport report, QWidget *parent)
    : QDialog(parent), m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreviewWindow"));
    setWindowTitle(m_report.name);
    resize(900, 1000);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    bar->addAction(QStringLiteral("−"), this, [this] { setZoom(m_zoom / kZoomStep); })
        ->setObjectName(QStringLiteral("zoomOut"));
    bar->addAction(QStringLiteral("+"), this, [this] { setZoom(m_zoom * kZoomStep); })
        ->setObjectName(QStringLiteral("zoomIn"));
    bar->addAction(QStringLiteral("100%"), this, [this] { setZoom(1.0); });
    bar->addSeparator();
    m_pageBox = new QSpinBox(this);
    m_pageBox->setRange(1, qMax(1, pageCount()));
    m_pageBox->setSuffix(QStringLiteral(" / %1").arg(pageCount()));
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    bar->addWidget(m_pageBox);
    bar->addSeparator();
    bar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("🖶"), this,
                   &ReportPreviewWindow::print)
        ->setObjectName(QStringLiteral("print"));
    bar->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("PDF"), this,
                   &ReportPreviewWindow::saveAs)
        ->setObjectName(QStringLiteral("savePdf"));

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *inner = new QWidget(m_scroll);
    m_pages = new QVBoxLayout(inner);
    m_pages->setSpacing(kPageGap);
    for (int i = 0; i < pageCount(); ++i) {
        auto *label = new QLabel(inner);
        label->setAlignment(Qt::AlignCenter);
        m_pages->addWidget(label, 0, Qt::AlignHCenter);
        m_labels.append(label);
        m_rendered.append(false);
    }
    m_scroll->setWidget(inner);
    m_scroll->setWidgetResizable(true);
    layout->addWidget(m_scroll);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreviewWindow::renderVisible);
    setZoom(1.0);
}

void ReportPreviewWindow::setZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    const QSize size = (m_report.pageSizePx() * m_zoom).toSize();
    for (int i = 0; i < m_labels.size(); ++i) {
        m_labels[i]->setFixedSize(size);
        m_labels[i]->setPixmap(QPixmap());
        m_labels[i]->setStyleSheet(QStringLiteral("background: white"));
        m_rendered[i] = false;
    }
    renderVisible();
}

bool ReportPreviewWindow::isPageRendered(int index) const
{
    return index >= 0 && index < m_rendered.size() && m_rendered[index];
}

void ReportPreviewWindow::renderVisible()
{
    // only the pages in view are drawn: a long report opens at once
    const int top = m_scroll->verticalScrollBar()->value();
    const int height = qMax(m_scroll->viewport()->height(), 1000);
    const int pageH = m_labels.isEmpty() ? 1 : m_labels[0]->height() + kPageGap;
    const int first = qMax(0, top / qMax(1, pageH));
    const int last = qMin(pageCount() - 1, (top + height) / qMax(1, pageH));
    for (int i = first; i <= last; ++i) {
        if (m_rendered[i])
            continue;
        m_labels[i]->setPixmap(QPixmap::fromImage(m_report.pageImage(i, m_zoom)));
        m_rendered[i] = true;
    }
}

void ReportPreviewWindow::showPage(int index)
{
    if (index < 0 || index >= m_labels.size())
        return;
    if (!m_rendered[index]) {
        m_labels[index]->setPixmap(QPixmap::fromImage(m_report.pageImage(index, m_zoom)));
        m_rendered[index] = true;
    }
    m_scroll->verticalScrollBar()->setValue(index * (m_labels[index]->height() + kPageGap));
}

bool ReportPreviewWindow::savePdf(const QString &path)
{
    return bool(ReportOutput::toPdf(m_report, path));
}

void ReportPreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ReportOutput::toPrinter(m_report, printer.printerName(), printer.copyCount());
}

void ReportPreviewWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(
        this, windowTitle(), m_report.name + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        savePdf(path);
}

void PreviewPresenter::preview(Report &report)
{
    ReportPreviewWindow window(ReportRenderer::prepare(report), m_parent);
    window.exec();
}

void PreviewPresenter::beep()
{
    QApplication::beep();
}
