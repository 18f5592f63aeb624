#include "reports/ui/PeriodDialog.h"

#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kGroupingLines[] = {389, 390, 391, 514, 1140, 1141};

} // namespace

PeriodDialog::PeriodDialog(int mode, const ReportPeriod &period, const Options &options, double now,
                           QWidget *parent)
    : QDialog(parent), m_mode(mode), m_now(now), m_period(period)
{
    setObjectName(QStringLiteral("TAForm9"));
    setWindowTitle(Msg(msg::Period));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto field = [this](const char *name, const QString &text, const QString &mask) {
        auto *e = new QLineEdit(text, this);
        e->setObjectName(QLatin1String(name));
        e->setInputMask(mask);
        return e;
    };
    const QDateTime start = datetime::toQDateTime(period.start);
    const QDateTime end = datetime::toQDateTime(period.end);
    DateEdit_S =
        field("DateEdit_S", start.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("99.99.9999"));
    TimeEdit_S = field("TimeEdit_S", start.toString(QStringLiteral("hh:mm")), QStringLiteral("99:99"));
    DateEdit_PO =
        field("DateEdit_PO", end.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("99.99.9999"));
    TimeEdit_PO = field("TimeEdit_PO", end.toString(QStringLiteral("hh:mm")), QStringLiteral("99:99"));
    grid->addWidget(new QLabel(Msg(msg::From), this), 0, 0);
    grid->addWidget(DateEdit_S, 0, 1);
    grid->addWidget(TimeEdit_S, 0, 2);
    grid->addWidget(new QLabel(Msg(msg::To), this), 1, 0);
    grid->addWidget(DateEdit_PO, 1, 1);
    grid->addWidget(TimeEdit_PO, 1, 2);
    layout->addLayout(grid);
    DateEdit_S->installEventFilter(this);
    DateEdit_PO->installEventFilter(this);

    // groupings in mode 1, the cash-days box otherwise (not for the event log)
    auto *box = new QGroupBox(Msg(msg::OrdersBy), this);
    auto *radios = new QVBoxLayout(box);
    for (int i = 0; i < 6; ++i) {
        auto *r = new QRadioButton(Msg(kGroupingLines[i]), box);
        r->setObjectName(QStringLiteral("RadioButton_TD%1").arg(i + 1));
        radios->addWidget(r);
        m_groupings.append(r);
        connect(r, &QRadioButton::toggled, this, &PeriodDialog::updateTimeFields);
    }
    const int selected = period.grouping >= 1 && period.grouping <= 6 ? period.grouping : 1;
    m_groupings[selected - 1]->setChecked(true);
    box->setVisible(mode == 1);
    layout->addWidget(box);
    CheckBox_TD4 = new QCheckBox(Msg(msg::CashDays), this);
    CheckBox_TD4->setObjectName(QStringLiteral("CheckBox_TD4"));
    CheckBox_TD4->setVisible(mode != 1 && mode != 7);
    connect(CheckBox_TD4, &QCheckBox::toggled, this, &PeriodDialog::updateTimeFields);
    layout->addWidget(CheckBox_TD4);
    CheckBox_PokVseComp = new QCheckBox(Msg(msg::ShowAll), this);
    CheckBox_PokVseComp->setObjectName(QStringLiteral("CheckBox_PokVseComp"));
    CheckBox_PokVseComp->setChecked(period.showAll);
    CheckBox_PokVseComp->setVisible(options.serverMode && (options.workstations > 1 || mode == 1));
    layout->addWidget(CheckBox_PokVseComp);

    auto *buttons = new QDialogButtonBox(this);
    auto *enterButton = buttons->addButton(Msg(msg::Enter), QDialogButtonBox::AcceptRole);
    enterButton->setObjectName(QStringLiteral("Button_Vvesti"));
    auto *cancelButton = buttons->addButton(Msg(msg::Cancel), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("Button_Otmena"));
    enterButton->setDefault(true);
    connect(enterButton, &QPushButton::clicked, this, &PeriodDialog::enter);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    updateTimeFields();
}

void PeriodDialog::updateTimeFields()
{
    if (!CheckBox_TD4)
        return; // still building the dialog
    // a cash day has its own opening and closing times
    const bool cashDays = (m_mode == 1 && m_groupings[3]->isChecked()) ||
                          (!CheckBox_TD4->isHidden() && CheckBox_TD4->isChecked());
    TimeEdit_S->setEnabled(!cashDays);
    TimeEdit_PO->setEnabled(!cashDays);
}

bool PeriodDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == DateEdit_S)
            DateEdit_S->setText(DateEdit_PO->text());
        else if (watched == DateEdit_PO)
            DateEdit_PO->setText(DateEdit_S->text());
    }
    return QDialog::eventFilter(watched, event);
}

void PeriodDialog::enter()
{
    reportperiod::readDialogPeriod(m_period, DateEdit_S->text(), TimeEdit_S->text(), DateEdit_PO->text(),
                                   TimeEdit_PO->text(), m_now);
    if (m_mode == 1) {
        for (int i = 0; i < m_groupings.size(); ++i)
            if (m_groupings[i]->isChecked())
                m_period.grouping = i + 1;
    } else if (!CheckBox_TD4->isHidden()) {
        m_period.grouping =
            CheckBox_TD4->isChecked() ? int(ReportPeriod::CashDayBox) : int(ReportPeriod::Days);
    }
    m_period.showAll = CheckBox_PokVseComp->isChecked();
    accept();
}

bool PeriodDialog::ask(QWidget *parent, int mode, ReportPeriod &period, const Options &options, double now)
{
    PeriodDialog dialog(mode, period, options, now, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    period = dialog.period();
    return true;
}
