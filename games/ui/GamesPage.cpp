#include "games/ui/GamesPage.h"

#include "core/Captions.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Prompter.h"
#include "core/Settings.h"
#include "games/Catalogue.h"
#include "games/SortState.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kColumns = 15;
constexpr int kColumnLines[kColumns] = {0,    1210, 1209, 1208, 1207, 1206, 1205, 1204,
                                        1203, 1202, 1200, 1199, 1198, 1197, 1042};
constexpr double kMinPrice = 0.01;

// The caption of a control from the caption table (empty when it has none).
QString caption(const char *objectName)
{
    for (const CaptionEntry &e : captionEntries())
        if (qstrcmp(e.objectName, objectName) == 0)
            return Msg(e.line);
    return {};
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(caption(name), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QString folderOf(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).path();
}

} // namespace

GamesPage::GamesPage(Catalogue &catalogue, SettingsData &settings, const Money &money, Prompter &prompter,
                     SortState &sortState, QString dataFolder, QWidget *parent)
    : QWidget(parent), m_catalogue(catalogue), m_settings(settings), m_money(money), m_prompter(prompter),
      m_sortState(sortState), m_dataFolder(std::move(dataFolder))
{
    setObjectName(QStringLiteral("TabSheet_Igri"));
    m_fileDialog = [this](const QString &title, const QString &dir, const QString &name,
                          const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, QDir(dir).filePath(name), filter);
    };
    m_folderDialog = [this](const QString &title, const QString &dir) {
        return QFileDialog::getExistingDirectory(this, title, dir);
    };
    buildControls();
    loadColumnWidths();
    refreshList();
}

void GamesPage::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    m_name = edit("Edit_NameIgri");
    m_exe = edit("Edit_PutEXE");
    m_video = edit("Edit_PutVideo");
    m_note = edit("Edit_PrimIgri");
    m_name->setMaxLength(250);
    m_time = new QSpinBox(this);
    m_time->setObjectName(QStringLiteral("SpinEdit_VremIgr"));
    m_time->setRange(0, 9999);
    m_delay = new QSpinBox(this);
    m_delay->setObjectName(QStringLiteral("SpinEdit_VremZad"));
    m_delay->setRange(0, 999);
    auto price = [this](const char *name) {
        auto *c = new QDoubleSpinBox(this);
        c->setObjectName(QLatin1String(name));
        c->setRange(0, 1e9);
        c->setDecimals(2);
        return c;
    };
    m_timePrice = price("Calc_CenaVrem");
    m_gamePrice = price("Calc_CenaIgri");
    m_hotKey = new QComboBox(this);
    m_hotKey->setObjectName(QStringLiteral("Combo_GKIgri"));
    m_hotKey->addItem(QString());
    for (int k = 1; k <= 12; ++k)
        m_hotKey->addItem(QStringLiteral("F%1").arg(k));

    QPushButton *pickExe = button(this, "Button_PutEXE");
    QPushButton *pickVideo = button(this, "Button_PutVideo");
    int row = 0;
    fields->addWidget(m_name, row++, 0, 1, 2);
    fields->addWidget(m_exe, row, 0);
    fields->addWidget(pickExe, row++, 1);
    fields->addWidget(m_video, row, 0);
    fields->addWidget(pickVideo, row++, 1);
    auto *numbers = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(m_time), static_cast<QWidget *>(m_delay),
                       static_cast<QWidget *>(m_timePrice), static_cast<QWidget *>(m_gamePrice),
                       static_cast<QWidget *>(m_hotKey)})
        numbers->addWidget(w);
    fields->addLayout(numbers, row++, 0, 1, 2);
    fields->addWidget(m_note, row++, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton *add = button(this, "Button_Igri_Dobav");
    QPushButton *editGame = button(this, "Button_Igri_Korrk");
    QPushButton *remove = button(this, "Button_Igri_Udal");
    QPushButton *search = button(this, "Button_Igri_Poisk");
    QPushButton *report = button(this, "Button_Igri_Spisok");
    QPushButton *showVideo = button(this, "Button_PokVideoIgru");
    QPushButton *start = button(this, "Button_ZapIgru");
    for (QPushButton *b : {add, editGame, remove, search, report, showVideo, start})
        buttons->addWidget(b);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView_Igri"));
    m_list->setColumnCount(kColumns);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAllColumnsShowFocus(true);
    m_list->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }")); // grid lines
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << (kColumnLines[c] ? Msg(kColumnLines[c]) : QString());
    m_list->setHeaderLabels(headers);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list, 1);

    // buttons, list, double clicks
    connect(add, &QPushButton::clicked, this, &GamesPage::Button_Igri_DobavClick);
    connect(editGame, &QPushButton::clicked, this, &GamesPage::Button_Igri_KorrkClick);
    connect(remove, &QPushButton::clicked, this, &GamesPage::Button_Igri_UdalClick);
    connect(search, &QPushButton::clicked, this, &GamesPage::Button_Igri_PoiskClick);
    connect(report, &QPushButton::clicked, this, &GamesPage::listReportRequested);
    connect(showVideo, &QPushButton::clicked, this, &GamesPage::Button_PokVideoIgruClick);
    connect(start, &QPushButton::clicked, this, &GamesPage::Button_ZapIgruClick);
    connect(pickExe, &QPushButton::clicked, this, &GamesPage::Button_PutEXEClick);
    connect(pickVideo, &QPushButton::clicked, this, &GamesPage::Button_PutVideoClick);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &GamesPage::ListView_IgriColumnClick);
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        if (column == 0)
            onItemChanged(m_list->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { selectRow(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &GamesPage::Button_PokVideoIgruClick);
    connect(&m_catalogue, &Catalogue::changed, this, &GamesPage::settingsChanged);
    m_video->installEventFilter(this);
    m_exe->installEventFilter(this);
}

void GamesPage::loadColumnWidths()
{
    for (int c = 0; c < kColumns; ++c)
        m_list->setColumnWidth(c, m_settings.gameListColumnWidths.at(c));
}

void GamesPage::saveColumnWidths()
{
    for (int c = 0; c < kColumns; ++c)
        m_settings.gameListColumnWidths.at(c) = m_list->columnWidth(c);
}

void GamesPage::refreshList()
{
    m_filling = true;
    m_list->clear();
    auto number = [](qint64 v) { return v > 0 ? QString::number(v) : QString(); };
    auto money = [this](double v) { return v >= kMinPrice ? m_money.amountText(v) : QString(); };
    for (const Game &g : m_catalogue.games()) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, g.Ispolz ? Qt::Checked : Qt::Unchecked);
        item->setText(1, g.Name);
        item->setText(2, FormatDate(g.DT_Dob));
        item->setText(3, number(g.KolZap));
        item->setText(4, g.DT_PosIgr > 9999
                             ? FormatDate(g.DT_PosIgr) + QLatin1Char(' ') + FormatTime(g.DT_PosIgr)
                             : QString());
        item->setText(5, number(g.KoefZap));
        item->setText(6, g.PutEXE);
        item->setText(7, g.PutVideo);
        item->setText(8, number(g.VremIgr));
        item->setText(9, number(g.VremZad));
        item->setText(10, money(g.CenaVrem));
        item->setText(11, money(g.CenaIgri));
        item->setText(12, money(g.Oplach));
        item->setText(13, g.Prim);
        item->setText(14, g.GorKlv >= 1 && g.GorKlv <= 12 ? QStringLiteral("F%1").arg(g.GorKlv) : QString());
    }
    m_filling = false;
}

int GamesPage::selectedRow() const
{
    const QList<QTreeWidgetItem *> items = m_list->selectedItems();
    return items.isEmpty() ? -1 : m_list->indexOfTopLevelItem(items.first());
}

void GamesPage::selectRow(int row)
{
    const int count = m_list->topLevelItemCount();
    if (count == 0 || row < 0)
        return;
    row = std::min(row, count - 1);
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    m_list->scrollToItem(item);
    m_list->setCurrentItem(item);
    item->setSelected(true);
    const Game &g = m_catalogue.games().at(row);
    m_name->setText(g.Name);
    m_exe->setText(g.PutEXE);
    m_video->setText(g.PutVideo);
    m_time->setValue(g.VremIgr);
    m_delay->setValue(g.VremZad);
    m_timePrice->setValue(m_money.roundAmount(g.CenaVrem));
    m_gamePrice->setValue(m_money.roundAmount(g.CenaIgri));
    m_note->setText(g.Prim);
    m_hotKey->setCurrentIndex(g.GorKlv <= 12 ? g.GorKlv : 0);
}

GameForm GamesPage::form() const
{
    GameForm f;
    f.name = m_name->text();
    f.putExe = m_exe->text();
    f.putVideo = m_video->text();
    f.vremIgr = m_time->value();
    f.vremZad = m_delay->value();
    f.cenaVrem = m_timePrice->value();
    f.cenaIgri = m_gamePrice->value();
    f.prim = m_note->text();
    f.hotKey = m_hotKey->currentIndex();
    return f;
}

void GamesPage::focusField(GameField field)
{
    switch (field) {
    case GameField::Name:
        m_name->setFocus();
        break;
    case GameField::PutEXE:
        m_exe->setFocus();
        break;
    case GameField::PutVideo:
        m_video->setFocus();
        break;
    case GameField::VremIgr:
        m_time->setFocus();
        break;
    case GameField::HotKey:
        m_hotKey->setFocus();
        break;
    case GameField::None:
        break;
    }
}

void GamesPage::Button_Igri_DobavClick()
{
    const FormOutcome out = m_catalogue.addGame(form());
    if (out.changed) {
        refreshList();
        selectRow(int(out.row));
    }
    focusField(out.focus);
}

void GamesPage::Button_Igri_KorrkClick()
{
    if (m_catalogue.games().isEmpty())
        return;
    const FormOutcome out = m_catalogue.editGame(selectedRow(), form());
    if (out.changed) {
        refreshList();
        selectRow(int(out.row));
    }
    focusField(out.focus);
}

void GamesPage::Button_Igri_UdalClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const FormOutcome out = m_catalogue.deleteGame(row);
    if (out.changed) {
        refreshList();
        selectRow(int(out.row));
    }
}

void GamesPage::Button_Igri_PoiskClick()
{
    const QString start = m_lastFolder.isEmpty() ? m_dataFolder : m_lastFolder;
    const QString folder = m_folderDialog(Msg(msg::SearchTitle), start);
    if (folder.isEmpty())
        return;
    m_catalogue.searchFolder(folder);
    refreshList();
    m_prompter.ClickSound();
}

void GamesPage::pickFile(QLineEdit *edit, int titleLine, const QString &filter)
{
    const QString text = edit->text();
    QString start = !text.isEmpty() ? folderOf(text) : folderOf(m_lastFolder);
    if (start.isEmpty())
        start = m_dataFolder;
    m_lastFolder = start;
    m_prompter.ClickSound();
    const QString chosen = m_fileDialog(Msg(titleLine), start, QFileInfo(text).fileName(), filter);
    m_prompter.ClickSound();
    if (!chosen.isEmpty())
        m_lastFolder = chosen;
    if (!QFileInfo(m_lastFolder).isFile())
        m_lastFolder.clear();
    edit->setText(m_lastFolder); // a cancelled dialog leaves the field empty
}

void GamesPage::Button_PutEXEClick()
{
    pickFile(m_exe, msg::GameFileTitle, QStringLiteral("Game (*.exe);;All files (*)"));
}

void GamesPage::Button_PutVideoClick()
{
    pickFile(m_video, msg::VideoFileTitle, QStringLiteral("Video (*.avi *.mp4 *.mpg *.wmv);;All files (*)"));
}

void GamesPage::Button_PokVideoIgruClick()
{
    const int row = selectedRow();
    if (row < 0 || !QFileInfo(m_catalogue.games().at(row).PutVideo).isFile())
        return;
    m_prompter.ClickSound();
    Q_EMIT showVideoRequested(row);
}

void GamesPage::Button_ZapIgruClick()
{
    const int row = selectedRow();
    if (row >= 0)
        Q_EMIT testStartRequested(row);
}

void GamesPage::ListView_IgriColumnClick(int column)
{
    if (column < 1 || column >= kColumns || m_catalogue.games().isEmpty())
        return;
    m_list->setEnabled(false);
    const qsizetype row = m_catalogue.sortByColumn(column, m_sortState, selectedRow());
    m_list->setEnabled(true);
    refreshList();
    selectRow(int(row));
}

void GamesPage::onItemChanged(int row, bool checked)
{
    if (m_filling || row < 0 || row >= m_catalogue.games().size())
        return;
    m_catalogue.setInUse(row, checked);
    selectRow(row);
}

bool GamesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_video)
            Button_PokVideoIgruClick();
        else if (watched == m_exe)
            Button_ZapIgruClick();
    }
    return QWidget::eventFilter(watched, event);
}
