#pragma once

#include "core/Administrator.h"

#include <QList>
#include <QString>

/// The rules of the administrator list on the settings page: a name and a password are
/// both needed, and no two staff members share a name (upper-cased) or a password.
/// Each change returns the message to show, or "" when the list was changed.
class AdministratorList
{
public:
    explicit AdministratorList(QList<Administrator> &list) : m_list(list) {}

    // Appends a new record (ID 0, changed); its row is then count() - 1.
    QString add(const QString &name, const QString &password);
    // Replaces the row's name and password (row < 0 adds).
    QString edit(int row, const QString &name, const QString &password);
    // Removes the row; returns the row to select afterwards (-1 when the list is empty).
    int remove(int row);
    // The question asked before removing the row (message 495).
    QString removeQuestion(int row) const;
    // The first administrator whose password equals the typed one, or -1.
    int findByPassword(const QString &typed) const;
    int count() const { return int(m_list.size()); }

    static QString cleanName(const QString &name);

private:
    QString check(int exceptRow, const QString &name, const QString &password) const;

    QList<Administrator> &m_list;
};
