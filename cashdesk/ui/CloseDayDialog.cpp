#include "cashdesk/ui/CloseDayDialog.h"

#include "core/DateTime.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {
const QString kDateForm = QStringLiteral("dd.MM.yyyy");
}

CloseDayDialog::CloseDayDialog(int32_t proposedDate, DateProblem dateProblem, Prompter &prompter,
                               QWidget *parent)
    : QDialog(parent), m_dateProblem(std::move(dateProblem)), m_prompter(prompter), m_date(proposedDate)
{
    setObjectName(QStringLiteral("TAForm13"));
    auto *grid = new QGridLayout(this);
    Label10 = new QLabel(this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DateEditZD = new QLineEdit(this);
    DateEditZD->setObjectName(QStringLiteral("DateEditZD"));
    DateEditZD->setInputMask(QStringLiteral("99.99.9999"));
    Button_OK = new QPushButton(this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setDefault(true); // Enter presses it
    Button_Cansel = new QPushButton(this);
    Button_Cansel->setObjectName(QStringLiteral("Button_Cansel"));
    grid->addWidget(Label10, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(DateEditZD, 3, 0, 1, 2);
    grid->addWidget(Button_OK, 4, 0);
    grid->addWidget(Button_Cansel, 4, 1);
    connect(Button_OK, &QPushButton::clicked, this, &CloseDayDialog::Button_OKClick);
    connect(Button_Cansel, &QPushButton::clicked, this, &QDialog::reject);

    setTexts();
    Edit1->clear();
    DateEditZD->setText(datetime::toQDateTime(proposedDate).date().toString(kDateForm));
    Edit1->setFocus();
}

void CloseDayDialog::setTexts()
{
    // Each text only while the ones before it fit their places.
    const QString caption = Msg(msg::CloseOfDayStaff) + QLatin1Char(' ');
    if (caption.size() > 30)
        return;
    setWindowTitle(caption);
    struct Text
    {
        QWidget *control;
        int line;
        int limit;
    };
    const Text texts[] = {{Label10, msg::CloserLabel, 50},
                          {Label2, msg::CloseDateLabel, 40},
                          {Button_OK, msg::Enter, 12},
                          {Button_Cansel, msg::Cancel, 12}};
    for (const Text &t : texts) {
        const QString s = Msg(t.line);
        if (s.size() > t.limit)
            break;
        if (auto *label = qobject_cast<QLabel *>(t.control))
            label->setText(s);
        else if (auto *button = qobject_cast<QPushButton *>(t.control))
            button->setText(s);
    }
}

void CloseDayDialog::Button_OKClick()
{
    const QDate typed = QDate::fromString(DateEditZD->text(), kDateForm);
    if (!typed.isValid()) {
        DateEditZD->setFocus();
        return;
    }
    const int32_t date = int32_t(std::trunc(datetime::fromQDateTime(typed.startOfDay())));
    const QString name = Edit1->text().trimmed();
    if (const int problem = m_dateProblem ? m_dateProblem(date) : 0) {
        m_prompter.ShowWarning(Msg(problem));
        DateEditZD->setFocus();
        return;
    }
    if (name.isEmpty()) {
        m_prompter.ShowWarning(Msg(msg::NoCloser));
        Edit1->setFocus();
        return;
    }
    m_date = date;
    m_closer = name;
    m_confirmed = true;
    accept();
}

std::optional<CashDeskQuestions::CloseDay>
CloseDayDialog::ask(int32_t proposedDate, const DateProblem &dateProblem, Prompter &prompter, QWidget *parent)
{
    CloseDayDialog dialog(proposedDate, dateProblem, prompter, parent);
    dialog.exec();
    if (!dialog.confirmed())
        return std::nullopt;
    return CashDeskQuestions::CloseDay{dialog.closer(), dialog.logicalDate()};
}
