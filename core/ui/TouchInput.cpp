#include "core/ui/TouchInput.h"

#include "core/Settings.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMouseEvent>

TouchInput::TouchInput(SettingsData &settings, QObject *parent) : QObject(parent), m_settings(settings) {}

void TouchInput::addTextArea(QWidget *area)
{
    m_areas.append(area);
}

void TouchInput::addTextFields(const QStringList &names)
{
    m_textNames += names;
}

void TouchInput::addAmountFields(const QStringList &names)
{
    m_amountNames += names;
}

void TouchInput::excludeFields(const QStringList &names)
{
    m_excluded += names;
}

void TouchInput::setLanguage(int languageIndex)
{
    // The kiosk's own keys stand in for the system's layouts, whose active one counts
    // as English: the national layout follows the interface language.
    m_memory.alternativeLayout = keyboardlayouts::nationalLayout(languageIndex, keyboardlayouts::kEnglish);
    m_memory.activeLayout = m_memory.alternativeLayout;
    m_layoutChosen = true;
}

bool TouchInput::textKeyboardOn() const
{
    return m_settings.CheckBox_IspSensor && m_settings.CheckBox_EkranKL;
}

bool TouchInput::keypadOn() const
{
    return m_settings.CheckBox_IspSensor;
}

bool TouchInput::named(const QWidget *widget, const QStringList &names) const
{
    const QString name = widget->objectName();
    if (name.isEmpty())
        return false;
    const QString qualified = widget->window()->objectName() + QLatin1Char('/') + name;
    return names.contains(name) || names.contains(qualified);
}

bool TouchInput::insideTextArea(const QWidget *widget) const
{
    for (const QPointer<QWidget> &area : m_areas)
        if (area && area->isAncestorOf(widget))
            return true;
    return false;
}

TouchInput::FieldKind TouchInput::kindOf(QWidget *widget, QWidget **field) const
{
    if (!widget || widget->window()->objectName() == QLatin1String("TAForm20"))
        return FieldKind::None;
    auto *edit = qobject_cast<QLineEdit *>(widget);
    auto *spin = qobject_cast<QAbstractSpinBox *>(widget);
    if (edit && !spin)
        spin = qobject_cast<QAbstractSpinBox *>(edit->parentWidget());
    QWidget *target = spin ? static_cast<QWidget *>(spin) : edit;
    if (!target || !target->isVisible() || !target->isEnabled() || named(target, m_excluded))
        return FieldKind::None;
    if (field)
        *field = target;
    if (spin) // spin boxes are amounts or nothing
        return !spin->isReadOnly() && named(spin, m_amountNames) ? FieldKind::Amount : FieldKind::None;
    if (edit->isReadOnly() || qobject_cast<QComboBox *>(edit->parentWidget()))
        return FieldKind::None;
    if (named(edit, m_amountNames))
        return FieldKind::Amount;
    if (named(edit, m_textNames) || insideTextArea(edit) || qobject_cast<QInputDialog *>(edit->window()))
        return FieldKind::Text;
    return FieldKind::None;
}

bool TouchInput::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !watched->isWidgetType())
        return false;
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return false;
    QWidget *field = nullptr;
    const FieldKind kind = kindOf(static_cast<QWidget *>(watched), &field);
    const bool wanted = (kind == FieldKind::Text && textKeyboardOn()) ||
                        (kind == FieldKind::Amount && keypadOn() && m_amountHandler);
    if (!wanted)
        return false;
    // The keyboard opens once the touch is over, not inside the field's own handling.
    if (!m_opening) {
        m_opening = true;
        QMetaObject::invokeMethod(
            this, [this, target = QPointer<QWidget>(field), kind] { open(target, kind); },
            Qt::QueuedConnection);
    }
    return true;
}

void TouchInput::open(QWidget *field, FieldKind kind)
{
    if (field) {
        field->setFocus(Qt::MouseFocusReason);
        if (kind == FieldKind::Text)
            editWithKeyboard(qobject_cast<QLineEdit *>(field));
        else if (m_amountHandler)
            m_amountHandler(field);
    }
    m_opening = false;
}

bool TouchInput::editWithKeyboard(QLineEdit *field)
{
    if (!field || !textKeyboardOn() || !field->isVisible() || !field->isEnabled())
        return false;
    if (!m_layoutChosen)
        setLanguage(m_settings.languageIndex);
    ScreenKeyboard::FieldShape shape{field->echoMode(), field->inputMask(), field->maxLength()};
    const std::optional<QString> text =
        ScreenKeyboard::ask(m_settings, m_memory, field->text(), shape, m_clickSound, field->window());
    Q_EMIT keyboardClosed(text.has_value());
    if (!text)
        return false;
    if (field->inputMask().isEmpty()) {
        // As if typed: the form hears textEdited and the validator has its say.
        field->selectAll();
        field->insert(*text);
    } else {
        field->setText(*text);
    }
    return true;
}
