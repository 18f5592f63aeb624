#include "cashdesk/drivers/EmulatedDevice.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString kFailCode = QStringLiteral("FailCode");
const QString kFailOn = QStringLiteral("FailOn");
const QString kUnreachable = QStringLiteral("Unreachable");
const QString kJournal = QStringLiteral("JournalFile");

QString shownValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

} // namespace

EmulatedDevice::EmulatedDevice(QString programmaticId) : m_id(std::move(programmaticId))
{
    declare(kFailCode, 0);
    declare(kFailOn, QString());
    declare(kUnreachable, false);
    declare(kJournal, QString());
    declare(QStringLiteral("ApplicationHandle"), 0);
}

void EmulatedDevice::declare(const QString &name, const QVariant &value)
{
    m_shownNames.insert(name.toLower(), name);
    m_values.insert(name.toLower(), value);
}

void EmulatedDevice::declareMethods(const QStringList &names)
{
    for (const QString &name : names)
        m_methods.append(name.toLower());
}

QVariant EmulatedDevice::value(const QString &name) const
{
    return m_values.value(name.toLower());
}

void EmulatedDevice::setValue(const QString &name, const QVariant &value)
{
    m_values.insert(name.toLower(), value);
}

bool EmulatedDevice::setProperty(const QString &name, const QVariant &v)
{
    const QString key = name.toLower();
    const bool isSwitch = key == kUnreachable.toLower();
    if (!m_values.contains(key) || (value(kUnreachable).toBool() && !isSwitch))
        return false;
    // Values set from kiosk.ini arrive as text: keep the declared type.
    QVariant converted = v;
    const QMetaType type = m_values.value(key).metaType();
    if (type.id() == QMetaType::Bool && v.typeId() == QMetaType::QString)
        converted =
            v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || v.toString() == u"1";
    else if (type.isValid() && v.metaType() != type && v.canConvert(type))
        converted.convert(type);
    m_values.insert(key, converted);
    m_calls.append(m_shownNames.value(key) + QLatin1Char('=') + shownValue(converted));
    return true;
}

std::optional<QVariant> EmulatedDevice::property(const QString &name)
{
    const QString key = name.toLower();
    if (!m_values.contains(key) || value(kUnreachable).toBool())
        return std::nullopt;
    return m_values.value(key);
}

std::optional<QVariant> EmulatedDevice::call(const QString &method)
{
    if (value(kUnreachable).toBool())
        return std::nullopt;
    const QString key = method.toLower();
    if (key != QLatin1String("showproperties") && !m_methods.contains(key))
        return std::nullopt;
    m_calls.append(method);
    const int failCode = value(kFailCode).toInt();
    const QString failOn = value(kFailOn).toString().trimmed();
    if (failCode != 0 && key != QLatin1String("showproperties") &&
        (failOn.isEmpty() || failOn == u"*" || failOn.compare(method, Qt::CaseInsensitive) == 0)) {
        setResult(failCode, QStringLiteral("Emulated failure %1 in %2").arg(failCode).arg(method));
        return failCode;
    }
    if (key == QLatin1String("showproperties")) {
        showSettingsDialog();
        setResult(0, QStringLiteral("No error"));
        return 0;
    }
    const std::optional<int> result = invoke(key);
    if (!result)
        return std::nullopt;
    return *result;
}

QString EmulatedDevice::stateFile() const
{
    return value(kJournal).toString() + QStringLiteral(".state");
}

double EmulatedDevice::counter(const QString &name) const
{
    if (value(kJournal).toString().isEmpty())
        return 0;
    return QSettings(stateFile(), QSettings::IniFormat).value(name, 0).toDouble();
}

void EmulatedDevice::setCounter(const QString &name, double v)
{
    if (value(kJournal).toString().isEmpty())
        return;
    QSettings state(stateFile(), QSettings::IniFormat);
    state.setValue(name, v);
}

void EmulatedDevice::writeBlock(const QString &title, const QStringList &lines)
{
    const QString path = value(kJournal).toString();
    if (path.isEmpty()) {
        m_calls.clear();
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        m_calls.clear();
        return;
    }
    QString block =
        QStringLiteral("==== %1  %2  %3 ====\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), m_id, title);
    for (const QString &line : lines)
        block += QStringLiteral("  ") + line + QLatin1Char('\n');
    block += QStringLiteral("  calls: ") + m_calls.join(QStringLiteral(", ")) + QLatin1Char('\n');
    block += QStringLiteral("==== end ====\n\n");
    file.write(block.toUtf8());
    m_calls.clear();
}

void EmulatedDevice::showSettingsDialog()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("EmulatorSettings"));
    dialog.setWindowTitle(m_id + QStringLiteral(" (emulator)"));
    auto *form = new QFormLayout(&dialog);
    auto *journal = new QLineEdit(value(kJournal).toString());
    journal->setObjectName(kJournal);
    auto *failCode = new QSpinBox;
    failCode->setObjectName(kFailCode);
    failCode->setRange(-100000, 100000);
    failCode->setValue(value(kFailCode).toInt());
    auto *failOn = new QLineEdit(value(kFailOn).toString());
    failOn->setObjectName(kFailOn);
    auto *unreachable = new QCheckBox;
    unreachable->setObjectName(kUnreachable);
    unreachable->setChecked(value(kUnreachable).toBool());
    form->addRow(QStringLiteral("Journal file"), journal);
    form->addRow(QStringLiteral("Fail with code"), failCode);
    form->addRow(QStringLiteral("Fail on method (empty: all)"), failOn);
    form->addRow(QStringLiteral("Unreachable"), unreachable);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setValue(kJournal, journal->text().trimmed());
    setValue(kFailCode, failCode->value());
    setValue(kFailOn, failOn->text().trimmed());
    setValue(kUnreachable, unreachable->isChecked());
}

int EmulatedDevice::ok()
{
    setResult(0, QStringLiteral("No error"));
    return 0;
}

int EmulatedDevice::fail(int code, const QString &description)
{
    setResult(code, description);
    return code;
}

int EmulatedDevice::cashInOrOut(double sum, bool income, int badAmount, int noCash)
{
    if (sum <= 0)
        return fail(badAmount, QStringLiteral("Wrong amount"));
    const double cash = counter(QStringLiteral("cash"));
    if (!income && sum > cash + 0.005)
        return fail(noCash, QStringLiteral("Not enough cash in the drawer"));
    setCounter(QStringLiteral("cash"), income ? cash + sum : cash - sum);
    writeBlock(income ? QStringLiteral("CASH IN") : QStringLiteral("CASH OUT"),
               {QStringLiteral("amount %1").arg(money(sum)), dayLine()});
    return ok();
}

double EmulatedDevice::day() const
{
    return counter(QStringLiteral("day")) + 1;
}

QString EmulatedDevice::dayLine() const
{
    return QStringLiteral("day %1: receipts %2, sales %3, cash in drawer %4")
        .arg(day())
        .arg(counter(QStringLiteral("receipts")))
        .arg(money(counter(QStringLiteral("sales"))), money(counter(QStringLiteral("cash"))));
}

QString EmulatedDevice::money(double v)
{
    return QString::number(v, 'f', 2);
}
