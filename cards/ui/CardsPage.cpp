#include "cards/ui/CardsPage.h"

#include "cards/CardRegistry.h"
#include "core/DateTime.h"
#include "core/Helpers.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Money.h"
#include "core/Prompter.h"
#include "core/Settings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>

namespace {

constexpr int kColumns = 14;
constexpr int kPreviewMs = 200;                    // camera preview refresh
constexpr qint64 kSnapshotFreeBytes = 100LL << 20; // a snapshot needs this much free space
constexpr int kBirthdaySet = 10000;
const QDate kNoDate(1899, 12, 30);

QPushButton *button(const char *name, int line)
{
    auto *b = new QPushButton(Msg(line));
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(Msg(line));
    return b;
}

QLineEdit *edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(QLatin1String(name));
    return e;
}

} // namespace

CardsPage::CardsPage(CardRegistry &registry, SettingsData &settings, const Money &money, Prompter &prompter,
                     int &sortColumn, bool &sortDescending, QWidget *parent)
    : QWidget(parent), m_registry(registry), m_settings(settings), m_money(money), m_prompter(prompter),
      m_sortColumn(sortColumn), m_sortDescending(sortDescending)
{
    setObjectName(QStringLiteral("Panel_DK"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildHolderEditor();
    buildLadder();
    refreshList();
    refreshLadder();
}

void CardsPage::buildHolderEditor()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox_KlientDK"));
    auto *grid = new QGridLayout(group);
    auto *form = new QFormLayout;
    m_name = edit("Edit_FIOKientDK");
    m_address = edit("Edit_AdresKientDK");
    m_phone = edit("Edit_TelKientDK");
    m_email = edit("Edit_EmailKientDK");
    m_code = edit("Edit_KodKientDK");
    m_birthday = new QDateEdit;
    m_birthday->setObjectName(QStringLiteral("DateEdit_DRKientDK"));
    m_birthday->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_birthday->setMinimumDate(kNoDate);
    m_birthday->setSpecialValueText(QStringLiteral(" "));
    m_birthday->setDate(kNoDate);
    m_discount = new QSpinBox;
    m_discount->setObjectName(QStringLiteral("SpinEdit_SkidKientDK"));
    m_discount->setRange(0, 100);
    m_advance = edit("CalcEdit_PredoplKientDK");
    m_photoPath = edit("Edit_FotoKientDK");
    form->addRow(Msg(msg::HolderName), m_name);
    form->addRow(Msg(msg::HolderAddress), m_address);
    form->addRow(Msg(msg::HolderPhone), m_phone);
    // The test e-mail to the address typed (the hall sends it).
    auto *testMail = new QPushButton(QStringLiteral("@"));
    testMail->setObjectName(QStringLiteral("Button_TestEmailDK"));
    testMail->setToolTip(Msg(msg::TestEmail));
    connect(testMail, &QPushButton::clicked, this, [this] { Q_EMIT testEmailRequested(m_email->text()); });
    auto *emailRow = new QHBoxLayout;
    emailRow->addWidget(m_email, 1);
    emailRow->addWidget(testMail);
    form->addRow(Msg(msg::EmailColumn), emailRow);
    form->addRow(Msg(msg::CardCodeLabel), m_code);
    form->addRow(Msg(msg::BirthdayColumn), m_birthday);
    form->addRow(Msg(msg::DiscountLabel), m_discount);
    form->addRow(Msg(msg::AdvanceLabel), m_advance);
    auto *photoRow = new QHBoxLayout;
    photoRow->addWidget(m_photoPath, 1);
    QPushButton *file = button("Button_FotoKientDK", msg::FileButton);
    photoRow->addWidget(file);
    form->addRow(Msg(msg::HolderPhoto), photoRow);
    grid->addLayout(form, 0, 0);

    m_photo = new QLabel;
    m_photo->setObjectName(QStringLiteral("Image_FotoKientDK"));
    m_photo->setFixedSize(160, 200);
    m_photo->setFrameShape(QFrame::Box);
    m_photo->setAlignment(Qt::AlignCenter);
    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(m_photo);
    m_cameraOn = new QCheckBox(Msg(msg::CameraButton));
    m_cameraOn->setObjectName(QStringLiteral("Check_VklKamera"));
    m_snapshot = new QPushButton(Msg(msg::HolderPhoto));
    m_snapshot->setObjectName(QStringLiteral("Button_FotoSKam"));
    m_snapshot->setEnabled(false);
    photoColumn->addWidget(m_cameraOn);
    photoColumn->addWidget(m_snapshot);
    grid->addLayout(photoColumn, 0, 1);
    m_preview = new QTimer(this);
    m_preview->setInterval(kPreviewMs);
    connect(m_preview, &QTimer::timeout, this, [this] {
        const QImage frame = m_camera.frame ? m_camera.frame() : QImage();
        if (!frame.isNull())
            m_photo->setPixmap(QPixmap::fromImage(frame).scaled(m_photo->size(), Qt::KeepAspectRatio));
    });
    connect(m_cameraOn, &QCheckBox::toggled, this, &CardsPage::switchCamera);
    connect(m_snapshot, &QPushButton::clicked, this, &CardsPage::takeSnapshot);

    auto *buttons = new QHBoxLayout;
    QPushButton *add = button("Button_AddKlientDK", msg::AddButton);
    QPushButton *change = button("Button_RedKlientDK", msg::EditButton);
    QPushButton *remove = button("Button_UdalKlientDK", msg::DeleteButton);
    QPushButton *find = button("Button_PoiskDK", msg::SearchWord);
    QPushButton *list = button("Button_SpisDK", msg::ListButton);
    QPushButton *report = button("Button_OtchetDK", msg::ReportButton);
    for (QPushButton *b : {add, change, remove, find, list, report})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 2);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("ListView_DK"));
    m_list->setAccessibleName(QStringLiteral("ListView_DK"));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setMinimumHeight(220);
    m_list->setHeaderLabels({Msg(msg::NumberColumn), Msg(msg::DateColumn), Msg(msg::HolderName),
                             Msg(msg::HolderPhoto), Msg(msg::BirthdayColumn), Msg(msg::HolderAddress),
                             Msg(msg::HolderPhone), Msg(msg::EmailColumn), Msg(msg::CardCodeLabel),
                             Msg(msg::DiscountLabel), Msg(msg::AdvanceLabel), Msg(msg::SumColumn),
                             Msg(msg::DiscountsTotal), Msg(msg::TotalPaid)});
    m_list->header()->setSectionsClickable(true);
    grid->addWidget(m_list, 2, 0, 1, 2);
    layout()->addWidget(group);

    m_cardControls = {m_name,     m_address, m_phone,     m_email, m_code, m_birthday,
                      m_discount, m_advance, m_photoPath, file,    add,    change,
                      remove,     find,      list,        report,  m_list};

    connect(add, &QPushButton::clicked, this, [this] {
        const RegistryOutcome out = m_registry.addHolder(input());
        if (!out.done) {
            (out.focus == HolderField::Code    ? m_code
             : out.focus == HolderField::Photo ? m_photoPath
                                               : m_name)
                ->setFocus();
            return;
        }
        refreshList(out.row);
        clearEditor();
        m_name->setFocus();
    });
    connect(change, &QPushButton::clicked, this, [this] {
        const RegistryOutcome out = m_registry.editHolder(selectedRow(), input());
        if (!out.done) {
            if (out.focus != HolderField::None)
                (out.focus == HolderField::Code    ? m_code
                 : out.focus == HolderField::Photo ? m_photoPath
                                                   : m_name)
                    ->setFocus();
            return;
        }
        refreshList(out.row);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const RegistryOutcome out = m_registry.deleteHolder(selectedRow());
        if (out.done) {
            refreshList(out.row);
            clearEditor();
        }
    });
    connect(find, &QPushButton::clicked, this, &CardsPage::search);
    connect(list, &QPushButton::clicked, this, &CardsPage::listReportRequested);
    connect(report, &QPushButton::clicked, this, [this] {
        if (selectedRow() >= 0)
            Q_EMIT holderReportRequested(selectedRow());
    });
    connect(file, &QPushButton::clicked, this, &CardsPage::choosePhoto);
    connect(m_list, &QTreeWidget::itemClicked, this, [this] {
        m_registry.restartSearch();
        m_cameraOn->setChecked(false);
        fillEditor(selectedRow());
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (selectedRow() >= 0)
            Q_EMIT holderReportRequested(selectedRow());
    });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column < 1 || column >= kColumns)
            return;
        const QString selected = selectedRow() >= 0 ? m_registry.holders().at(selectedRow()).FIO : QString();
        m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
        m_sortColumn = column;
        m_registry.sortBy(column, m_sortDescending);
        int again = -1;
        for (int i = 0; i < m_registry.holders().size(); ++i)
            if (!selected.isEmpty() && m_registry.holders().at(i).FIO == selected)
                again = i;
        refreshList(again);
    });
}

void CardsPage::buildLadder()
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox_NarSkidDK"));
    auto *grid = new QGridLayout(group);
    m_ladder = new QTreeWidget;
    m_ladder->setObjectName(QStringLiteral("ListView_DKS"));
    m_ladder->setAccessibleName(QStringLiteral("ListView_DKS"));
    m_ladder->setRootIsDecorated(false);
    m_ladder->setHeaderLabels({Msg(msg::SumColumn), Msg(msg::DiscountLabel)});
    m_ladder->setMinimumHeight(120);
    grid->addWidget(m_ladder, 0, 0, 1, 4);
    m_threshold = edit("Calc_SkidNarDK1");
    m_stepPercent = new QSpinBox;
    m_stepPercent->setObjectName(QStringLiteral("SpinEdit_SkidNarDK2"));
    m_stepPercent->setRange(0, 100);
    grid->addWidget(m_threshold, 1, 0);
    grid->addWidget(m_stepPercent, 1, 1);
    QPushButton *add = button("Button_AddNarSkidDK", msg::AddButton);
    QPushButton *change = button("Button_RedNarSkidDK", msg::EditButton);
    QPushButton *remove = button("Button_UdalNarSkidDK", msg::DeleteButton);
    QPushButton *reset = button("Button_SbrosNarDK", msg::ResetButton);
    grid->addWidget(add, 2, 0);
    grid->addWidget(change, 2, 1);
    grid->addWidget(remove, 2, 2);
    grid->addWidget(reset, 2, 3);
    layout()->addWidget(group);
    m_ladderControls = {m_ladder, m_threshold, m_stepPercent, add, change, remove, reset};

    auto threshold = [this] {
        double value = 0;
        return m_money.readNumber(m_threshold->text(), value) ? std::fabs(value) : 0.0;
    };
    connect(add, &QPushButton::clicked, this, [this, threshold] {
        const RegistryOutcome out = m_registry.addStep(threshold(), m_stepPercent->value());
        if (!out.done)
            m_threshold->setFocus();
        else
            refreshLadder(out.row);
    });
    connect(change, &QPushButton::clicked, this, [this, threshold] {
        const RegistryOutcome out = m_registry.editStep(selectedStep(), threshold(), m_stepPercent->value());
        if (!out.done)
            m_threshold->setFocus();
        else
            refreshLadder(out.row);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const RegistryOutcome out = m_registry.deleteStep(selectedStep());
        if (out.done)
            refreshLadder(out.row);
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        if (m_registry.resetCountersAsked())
            refreshList(m_registry.holders().isEmpty() ? -1 : 0);
    });
    connect(m_ladder, &QTreeWidget::itemClicked, this, [this] {
        const int row = selectedStep();
        if (row < 0)
            return;
        m_threshold->setText(m_money.amountText(m_registry.ladder().at(row).Summa));
        m_stepPercent->setValue(m_registry.ladder().at(row).Skidka);
    });
}

void CardsPage::refreshList(int selectRow)
{
    m_list->clear();
    int number = 0;
    for (const CardHolder &h : m_registry.holders()) {
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(++number), FormatDate(h.DatS), h.FIO,
             Msg(h.Foto.size() > 4 ? msg::Yes : msg::No), h.DR >= kBirthdaySet ? FormatDate(h.DR) : QString(),
             h.Adres, h.Tel, h.Email, h.Kod, QString::number(h.Skidka), m_money.pointForm(h.Avans),
             m_money.pointForm(h.Summa), m_money.pointForm(h.SmSkid), m_money.pointForm(h.UtogSm)}));
    }
    if (selectRow >= 0 && selectRow < m_list->topLevelItemCount()) {
        m_list->setCurrentItem(m_list->topLevelItem(selectRow));
        m_list->scrollToItem(m_list->topLevelItem(selectRow));
    }
}

void CardsPage::refreshLadder(int selectRow)
{
    m_ladder->clear();
    for (const DiscountStep &s : m_registry.ladder())
        m_ladder->addTopLevelItem(
            new QTreeWidgetItem({m_money.amountText(s.Summa), QString::number(s.Skidka)}));
    if (selectRow >= 0 && selectRow < m_ladder->topLevelItemCount())
        m_ladder->setCurrentItem(m_ladder->topLevelItem(selectRow));
}

void CardsPage::loadColumnWidths()
{
    for (int i = 0; i < kColumns; ++i)
        m_list->setColumnWidth(i, m_settings.clientListColumnWidths[size_t(i)]);
}

void CardsPage::saveColumnWidths()
{
    for (int i = 0; i < kColumns; ++i)
        m_settings.clientListColumnWidths[size_t(i)] = m_list->columnWidth(i);
}

void CardsPage::updateEnabled(bool cardsOn, bool growing)
{
    for (QWidget *w : m_cardControls)
        w->setEnabled(cardsOn);
    for (QWidget *w : m_ladderControls)
        w->setEnabled(cardsOn && growing);
}

void CardsPage::setCodeFromReader(const QString &code)
{
    m_code->setText(code);
}

int CardsPage::selectedRow() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

int CardsPage::selectedStep() const
{
    QTreeWidgetItem *item = m_ladder->currentItem();
    return item ? m_ladder->indexOfTopLevelItem(item) : -1;
}

HolderInput CardsPage::input() const
{
    HolderInput in;
    in.name = m_name->text();
    in.address = m_address->text();
    in.phone = m_phone->text();
    in.email = m_email->text();
    in.code = m_code->text();
    in.photoPath = m_photoPath->text();
    if (m_birthday->date() > kNoDate)
        in.birthday = int32_t(kNoDate.daysTo(m_birthday->date()));
    double advance = 0;
    if (m_money.readNumber(m_advance->text(), advance))
        in.advance = advance;
    in.discount = m_discount->value();
    return in;
}

void CardsPage::fillEditor(int row)
{
    if (row < 0 || row >= m_registry.holders().size())
        return;
    const CardHolder &h = m_registry.holders().at(row);
    m_name->setText(h.FIO);
    m_address->setText(h.Adres);
    m_phone->setText(h.Tel);
    m_email->setText(h.Email);
    m_code->setText(h.Kod);
    m_birthday->setDate(h.DR >= kBirthdaySet ? kNoDate.addDays(h.DR) : kNoDate);
    m_discount->setValue(h.Skidka);
    m_advance->setText(m_money.amountText(h.Avans));
    m_photoPath->setText(h.Foto);
    const QImage photo = m_registry.holderPhoto(row);
    m_photo->setPixmap(photo.isNull() ? QPixmap()
                                      : QPixmap::fromImage(photo).scaled(m_photo->size(), Qt::KeepAspectRatio,
                                                                         Qt::SmoothTransformation));
    if (photo.isNull())
        m_photoPath->clear();
}

void CardsPage::clearEditor()
{
    for (QLineEdit *e : {m_name, m_address, m_phone, m_email, m_code, m_advance, m_photoPath})
        e->clear();
    m_birthday->setDate(kNoDate);
    m_discount->setValue(0);
    m_photo->setPixmap(QPixmap());
}

void CardsPage::showPhotoFile(const QString &path)
{
    const QPixmap picture(path);
    m_photo->setPixmap(picture.isNull()
                           ? QPixmap()
                           : picture.scaled(m_photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CardsPage::choosePhoto()
{
    const QString path = QFileDialog::getOpenFileName(this, Msg(msg::HolderPhoto), QString(),
                                                      QStringLiteral("*.jpg *.jpeg *.png *.bmp"));
    m_photoPath->setText(path);
    showPhotoFile(path);
}

void CardsPage::search()
{
    QString text = m_registry.lastSearchText();
    if (!m_registry.searchInProgress()) {
        bool ok = false;
        text = QInputDialog::getText(this, Msg(msg::SearchCaption), Msg(msg::SearchPrompt), QLineEdit::Normal,
                                     text, &ok);
        if (!ok)
            return;
    }
    const int row = m_registry.searchNext(text);
    if (row >= 0) {
        m_list->setCurrentItem(m_list->topLevelItem(row));
        m_list->scrollToItem(m_list->topLevelItem(row));
        fillEditor(row);
    }
}

void CardsPage::switchCamera(bool on)
{
    m_photo->setPixmap(QPixmap());
    if (on) {
        m_cameraFound = m_camera.open && m_camera.open();
        if (m_cameraFound)
            m_preview->start();
    } else {
        m_preview->stop();
        if (m_cameraFound && m_camera.close)
            m_camera.close();
        m_cameraFound = false;
    }
    m_snapshot->setEnabled(on && m_cameraFound);
}

// A snapshot of the camera into the photo-log folder, named by the local time; its path
// goes into the photo field. Failures are silent.
void CardsPage::takeSnapshot()
{
    if (!m_cameraFound || !m_camera.frame)
        return;
    QDir folder(m_camera.snapshotFolder);
    if (!folder.exists() && !folder.mkpath(QStringLiteral(".")))
        return;
    const QImage frame = m_camera.frame();
    if (frame.isNull())
        return;
    if (QStorageInfo(m_registry.photoFolder()).bytesAvailable() <= kSnapshotFreeBytes)
        return;
    const QString path =
        folder.filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd__hh_mm_ss")) +
                        QStringLiteral(".jpg"));
    if (!frame.convertToFormat(QImage::Format_RGB32).save(path, "JPEG"))
        return;
    m_photoPath->setText(path);
    m_prompter.ClickSound();
}
