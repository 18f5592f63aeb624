#pragma once

#include <QObject>

/// Puts every widget's object name (the control names operators and tools know, such as
/// Button_Igri_Dobav) into its accessible description, so assistive technology and
/// end-to-end tests can find controls by name while the accessible name stays readable.
class AccessibleNames : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
