#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

/// Answers the modal dialogs that open, in order: each step gets the dialog shown.
class DialogAnswers
{
public:
    using Step = std::function<void(QDialog *)>;
    QStringList seen; // objectName of each dialog answered
    QList<Step> steps;

    DialogAnswers()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QDialog *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w);
                    d && d->isVisible() && !d->property("answered").toBool())
                    dialog = d;
            if (!dialog)
                return;
            dialog->setProperty("answered", true); // a later dialog may reuse its address
            seen.append(dialog->objectName());
            if (steps.isEmpty()) {
                dialog->reject(); // not expected: recorded and closed
                return;
            }
            steps.takeFirst()(dialog);
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

inline DialogAnswers::Step typePassword(const QString &text)
{
    return [text](QDialog *d) {
        auto *field = d->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, text);
        d->accept();
    };
}

inline DialogAnswers::Step click(const char *button)
{
    return [button](QDialog *d) {
        auto *b = d->findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
}
