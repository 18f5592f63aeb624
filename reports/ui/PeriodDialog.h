#pragma once

#include "reports/ReportPeriod.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

/// The period dialog (form TAForm9, "Period"): start and end date and time; in mode 1 the grouping radios, in
/// mode 0 the cash-days box, in mode 7 (event log) neither.
class PeriodDialog : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        bool serverMode = false;
        int workstations = 1; // this establishment's workstations (server mode)
    };

    PeriodDialog(int mode, const ReportPeriod &period, const Options &options, double now,
                 QWidget *parent = nullptr);

    const ReportPeriod &period() const { return m_period; }

    // Shows the dialog modally; on "Ввести" writes the period and returns true.
    static bool ask(QWidget *parent, int mode, ReportPeriod &period, const Options &options, double now);

    // controls
    QLineEdit *DateEdit_S = nullptr;          // start date
    QLineEdit *TimeEdit_S = nullptr;          // start time
    QLineEdit *DateEdit_PO = nullptr;         // end date
    QLineEdit *TimeEdit_PO = nullptr;         // end time
    QCheckBox *CheckBox_TD4 = nullptr;        // cash days
    QCheckBox *CheckBox_PokVseComp = nullptr; // show all workstations

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();
    void updateTimeFields();

    int m_mode;
    double m_now;
    ReportPeriod m_period;
    QList<QRadioButton *> m_groupings; // 1..6
};
