#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QWidget>

bool AccessibleNames::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->accessibleDescription().isEmpty() && !w->objectName().isEmpty())
            w->setAccessibleDescription(w->objectName());
        // A label's buddy (an edit or spin box) has no visible text of its own.
        if (auto *label = qobject_cast<QLabel *>(w);
            label && label->buddy() && label->buddy()->accessibleName().isEmpty())
            label->buddy()->setAccessibleName(label->text().remove(QLatin1Char('&')));
    }
    return QObject::eventFilter(watched, event);
}
