#include "cards/ui/CardCodeField.h"

#include <QApplication>
#include <QKeyEvent>

CardCodeField::CardCodeField(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("Edit_VvodDK"));
    setGeometry(-1000, -1000, 80, 20); // outside the visible area
    qApp->installEventFilter(this);
}

CardCodeField::~CardCodeField()
{
    qApp->removeEventFilter(this);
}

void CardCodeField::takeFocus()
{
    if (isActive())
        setFocus(Qt::OtherFocusReason);
}

bool CardCodeField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched == this || !isActive())
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != window() || hasFocus())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   key->count());
    QApplication::sendEvent(this, &copy);
    return true;
}
