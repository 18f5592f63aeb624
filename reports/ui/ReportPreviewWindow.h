#pragma once

#include "reports/PreparedReport.h"
#include "reports/ReportPresenter.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

/// The report preview: pages drawn at a zoom, page by page on demand, with print
/// (printer dialog) and save as PDF.
class ReportPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreviewWindow(PreparedReport report, QWidget *parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    int pageCount() const { return int(m_report.pages.size()); }
    void showPage(int index); // scrolls to a page
    bool isPageRendered(int index) const;
    bool savePdf(const QString &path);

private:
    void renderVisible();
    void print();
    void saveAs();

    PreparedReport m_report;
    double m_zoom = 1.0;
    QScrollArea *m_scroll;
    QVBoxLayout *m_pages;
    QList<QLabel *> m_labels;
    QList<bool> m_rendered;
    QSpinBox *m_pageBox;
};

/// Shows reports in the preview window and beeps; the program's ReportPresenter.
class PreviewPresenter : public ReportPresenter
{
public:
    explicit PreviewPresenter(QWidget *parent) : m_parent(parent) {}
    void preview(Report &report) override;
    void beep() override;

private:
    QWidget *m_parent;
};
