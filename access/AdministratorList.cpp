#include "AdministratorList.h"

#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/TextClean.h"

QString AdministratorList::cleanName(const QString &name)
{
    QString cleaned = name.trimmed();
    cleaned.remove(QLatin1Char('\''));
    return cleaned;
}

QString AdministratorList::check(int exceptRow, const QString &name, const QString &password) const
{
    if (name.isEmpty() || password.isEmpty())
        return Msg(msg::StaffNameMissing);
    for (int i = 0; i < count(); ++i) {
        if (i == exceptRow)
            continue;
        const Administrator &a = m_list[i];
        if (a.Naim.toUpper() == name.toUpper() || a.Parol == password)
            return Msg(msg::StaffOrPassword) + QStringLiteral(" - ") + a.Naim + QStringLiteral(" - ") +
                   Msg(msg::StaffAlreadyListed);
    }
    return {};
}

QString AdministratorList::add(const QString &name, const QString &password)
{
    const QString n = cleanName(name);
    const QString p = digitsOnly(password);
    if (QString error = check(-1, n, p); !error.isEmpty())
        return error;
    m_list.append(Administrator{0, n, p, true});
    return {};
}

QString AdministratorList::edit(int row, const QString &name, const QString &password)
{
    if (row < 0 || row >= count())
        return add(name, password);
    const QString n = cleanName(name);
    const QString p = digitsOnly(password);
    if (QString error = check(row, n, p); !error.isEmpty())
        return error;
    m_list[row].Naim = n;
    m_list[row].Parol = p;
    m_list[row].Izm = true;
    return {};
}

QString AdministratorList::removeQuestion(int row) const
{
    return Msg(msg::AskDeleteStaff) + QLatin1Char(' ') + m_list.value(row).Naim + QStringLiteral(" ?");
}

int AdministratorList::remove(int row)
{
    if (row < 0 || row >= count())
        return count() - 1;
    m_list.removeAt(row);
    return qMin(row, count() - 1);
}

int AdministratorList::findByPassword(const QString &typed) const
{
    if (typed.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_list[i].Parol == typed)
            return i;
    return -1;
}
