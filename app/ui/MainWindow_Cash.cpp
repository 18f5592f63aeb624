// The cash page's operations and the device drivers' settings in the main window: the
// six buttons of the cash page go to the hall's cash desk, which asks through the
// window's dialogs; the registrar's and the terminal's settings buttons open their
// drivers' own dialogs.
#include "MainWindow.h"
#include "access/ModePasswords.h"
#include "cashdesk/CashDesk.h"
#include "cashdesk/DeviceDrivers.h"
#include "cashdesk/ui/WidgetCashDeskQuestions.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"
#include "reports/ui/ReportPreviewWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

void MainWindow::buildCash()
{
    m_cashQuestions = std::make_unique<WidgetCashDeskQuestions>(this, prompter(), m_hall->money());
    m_hall->cashDesk().setQuestions(m_cashQuestions.get());
    // Close of day, clearing the cash desk and the history: the close-of-day password
    // through the staff-access entry ways (lockout, digit pad, staff card).
    m_cashQuestions->setCloseOfDayPasswordCheck([this] { return !m_passwords->closeOfDayDenied(); });
    m_closeOfCashPresenter = std::make_unique<PreviewPresenter>(this);
    m_hall->setCloseOfCashPresenter(m_closeOfCashPresenter.get());

    // The six buttons of the cash page.
    connect(this, &MainWindow::cashOperationRequested, this, [this](const QString &button) {
        const SettingsData &s = m_hall->settings();
        WidgetCashDeskQuestions::Options options;
        options.touch = s.CheckBox_IspSensor;
        options.keypadOpacity = s.SpinEdit_ProzKl;
        m_cashQuestions->setOptions(options);
        m_hall->runCashOperation(button);
    });
    // "Закрытие Кассы" in the first status panel after a close of the day.
    connect(m_hall.get(), &Hall::cashStatus, this, [this](const QString &text) {
        if (m_status1)
            m_status1->setText(text);
    });

    // Switching fiscal registration on leaves the paper receipt to the registrar.
    if (auto *fiscal = qobject_cast<QCheckBox *>(m_settingsPages->control("Check_IspFisReg")))
        connect(fiscal, &QCheckBox::clicked, this, [this](bool on) {
            if (auto *copies = qobject_cast<QSpinBox *>(m_settingsPages->control("SpinEdit_KolCopChek"));
                on && copies)
                copies->setValue(0);
        });

    // The drivers' settings buttons beside the registrar and terminal options.
    auto addButton = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name));
        m_settingsPages->registerControl(b);
        static_cast<QFormLayout *>(m_settingsPages->group("GroupBox_FisReg")->layout())->addRow(b);
        return b;
    };
    QPushButton *registrar = addButton("Button_NastrDriver", "Настройка драйвера ККМ");
    connect(registrar, &QPushButton::clicked, this, [this] { m_hall->showRegistrarProperties(); });
    QPushButton *terminal = addButton("Button_PayCARD", "Настройка драйвера платёжных систем");
    connect(terminal, &QPushButton::clicked, this, [this] {
        DriverObject *driver = m_hall->drivers().terminalObject();
        if (!driver || !driver->call(QStringLiteral("ShowProperties")))
            prompter().ShowWarning(Msg(msg::DriverNotInstalled));
    });
}
