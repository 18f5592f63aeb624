#pragma once

#include "core/Administrator.h"

#include <QWidget>

class Prompter;
class QLineEdit;
class QTreeWidget;

/// The administrator list of the settings page (TabSheet_NAdm): the list ListView4
/// (row number, name), the name and password edits and the add, edit and delete
/// buttons. Edits the settings' list in place; the rules are AdministratorList's.
class AdministratorsPage : public QWidget
{
    Q_OBJECT
public:
    AdministratorsPage(QList<Administrator> &list, Prompter &prompter, QWidget *parent = nullptr);
    void refresh(int selectRow = -1);
    void addClicked();
    void editClicked();
    void deleteClicked();

Q_SIGNALS:
    void changed(); // the list changed: the settings are marked changed

private:
    int selectedRow() const;
    void finish(const QString &error, int selectRow);

    QList<Administrator> &m_list;
    Prompter &m_prompter;
    QTreeWidget *m_view = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
};
