#include "AdministratorsPage.h"

#include "access/AdministratorList.h"
#include "core/Prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

AdministratorsPage::AdministratorsPage(QList<Administrator> &list, Prompter &prompter, QWidget *parent)
    : QWidget(parent), m_list(list), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TabSheet_NAdm"));
    m_view = new QTreeWidget;
    m_view->setObjectName(QStringLiteral("ListView4"));
    m_view->setHeaderLabels({text("№"), text("ФИО")});
    m_view->setRootIsDecorated(false);
    m_view->setAccessibleName(text("Администраторы"));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("Edit_FIO"));
    m_name->setAccessibleName(text("ФИО"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Edit_IspCvOfPar"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAccessibleName(text("Пароль"));
    auto *add = new QPushButton(text("Добавить"));
    add->setObjectName(QStringLiteral("Button_DobAdm"));
    auto *edit = new QPushButton(text("Редактировать"));
    edit->setObjectName(QStringLiteral("Button_RedAdm"));
    auto *remove = new QPushButton(text("Удалить"));
    remove->setObjectName(QStringLiteral("Button_UdalAdm"));
    connect(add, &QPushButton::clicked, this, &AdministratorsPage::addClicked);
    connect(edit, &QPushButton::clicked, this, &AdministratorsPage::editClicked);
    connect(remove, &QPushButton::clicked, this, &AdministratorsPage::deleteClicked);
    connect(m_view, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { m_name->setText(item->text(1)); });

    auto *form = new QFormLayout;
    form->addRow(text("ФИО"), m_name);
    form->addRow(text("Пароль"), m_password);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {add, edit, remove})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addLayout(form);
    layout->addLayout(buttons);
    refresh();
}

void AdministratorsPage::refresh(int selectRow)
{
    m_view->clear();
    int row = 0;
    for (const Administrator &a : m_list)
        m_view->addTopLevelItem(new QTreeWidgetItem({QString::number(++row), a.Naim}));
    if (QTreeWidgetItem *item = m_view->topLevelItem(selectRow))
        m_view->setCurrentItem(item);
}

int AdministratorsPage::selectedRow() const
{
    QTreeWidgetItem *item = m_view->currentItem();
    return item && item->isSelected() ? m_view->indexOfTopLevelItem(item) : -1;
}

void AdministratorsPage::finish(const QString &error, int selectRow)
{
    if (!error.isEmpty()) {
        m_prompter.ShowWarning(error);
        return;
    }
    refresh(selectRow);
    m_name->clear();
    m_password->clear();
    m_name->setFocus();
    m_prompter.ClickSound();
    Q_EMIT changed();
}

void AdministratorsPage::addClicked()
{
    AdministratorList list(m_list);
    const QString error = list.add(m_name->text(), m_password->text());
    finish(error, list.count() - 1);
}

void AdministratorsPage::editClicked()
{
    const int row = selectedRow();
    if (row < 0) {
        addClicked();
        return;
    }
    finish(AdministratorList(m_list).edit(row, m_name->text(), m_password->text()), row);
}

void AdministratorsPage::deleteClicked()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    AdministratorList list(m_list);
    if (!m_prompter.AskYesNo(list.removeQuestion(row)))
        return;
    refresh(list.remove(row));
    Q_EMIT changed();
}
