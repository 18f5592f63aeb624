#include "SettingsPages.h"

#include "core/Helpers.h"
#include "core/Language.h"
#include "core/MessageNumbers.h"
#include "core/Messages.h"
#include "core/Prompter.h"
#include "core/SettingsRules.h"
#include "core/TextClean.h"
#include "db/InstallSettings.h"
#include "mail/MailSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

template <typename T> T &member(SettingsData &s, T SettingsData::*m)
{
    return s.*m;
}

} // namespace

QColor colourFromStored(int32_t value)
{
    const uint32_t v = uint32_t(value);
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

int32_t colourToStored(const QColor &c)
{
    return int32_t(uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16));
}

SettingsPages::SettingsPages(const QString &dataFolder, QWidget *parent)
    : QWidget(parent), m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("TabSheet_Nastr"));
    build();
    addSpecialControls();
    connectDependentHandlers();
}

QWidget *SettingsPages::page(SettingsPageId id) const
{
    return m_pages->widget(int(id));
}

void SettingsPages::setGamesPage(QWidget *games)
{
    auto *layout = static_cast<QGridLayout *>(
        static_cast<QScrollArea *>(page(SettingsPageId::Games))->widget()->layout());
    layout->addWidget(games, 0, 0);
}

void SettingsPages::setCardsPage(QWidget *cards)
{
    for (QTreeWidget **list : {&m_clients, &m_ladder}) {
        m_controls.remove((*list)->objectName());
        delete *list;
        *list = nullptr;
    }
    auto *layout = static_cast<QGridLayout *>(
        static_cast<QScrollArea *>(page(SettingsPageId::Cards))->widget()->layout());
    layout->addWidget(cards, 10, 0, 1, 2);
}

QWidget *SettingsPages::control(const char *objectName) const
{
    return m_controls.value(QLatin1String(objectName));
}

void SettingsPages::build()
{
    auto *outer = new QHBoxLayout(this);

    // The link bar: skin choice, the reminder header, apply.
    m_linkBar = new QListWidget(this);
    m_linkBar->setObjectName(QStringLiteral("LinkBar_Nastr"));
    m_linkBar->setAccessibleName(QStringLiteral("LinkBar_Nastr"));
    m_linkBar->setFixedWidth(220);
    m_linkBar->setWordWrap(true);
    m_linkBar->addItem(text("Выбор Скина"));
    auto *header = new QListWidgetItem(text("Не забудьте применить настройки"));
    header->setFlags(Qt::NoItemFlags);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    m_linkBar->addItem(header);
    m_linkBar->addItem(text("Применить"));
    for (int i = 0; i < m_linkBar->count(); ++i)
        m_linkBar->item(i)->setSizeHint(QSize(200, 56));
    connect(m_linkBar, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_linkBar->row(item);
        if (row == 0)
            Q_EMIT chooseSkinRequested();
        else if (row == 2)
            Q_EMIT applyRequested();
    });
    outer->addWidget(m_linkBar);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl_Nastr"));
    outer->addWidget(m_pages, 1);

    QList<QGridLayout *> grids;
    for (int p = 0; p < int(SettingsPageId::Count); ++p) {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QLatin1String(settingsPageObjectName(SettingsPageId(p))));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        auto *grid = new QGridLayout(content);
        grid->setAlignment(Qt::AlignTop);
        scroll->setWidget(content);
        m_pages->addTab(scroll, text(settingsPageCaption(SettingsPageId(p))));
        grids.append(grid);
    }

    // Group boxes, two columns per page.
    QHash<int, int> placed;
    for (const SettingsGroup &g : settingsGroups()) {
        auto *box = new QGroupBox(text(g.caption));
        box->setObjectName(QLatin1String(g.objectName));
        auto *form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        const int n = placed[int(g.page)]++;
        grids[int(g.page)]->addWidget(box, n / 2, n % 2);
        m_groups.insert(QLatin1String(g.objectName), box);
    }

    // Each radio group of a field is exclusive on its own, even beside another group in the same box.
    QList<std::pair<SettingsBinding, QButtonGroup *>> radioGroups;
    for (const SettingsControl &c : settingsControls()) {
        QWidget *w = makeControl(c);
        auto *box = m_groups.value(QLatin1String(c.group));
        Q_ASSERT(box);
        auto *form = static_cast<QFormLayout *>(box->layout());
        if (c.kind == ControlKind::Check || c.kind == ControlKind::Radio) {
            form->addRow(w);
        } else {
            auto *label = new QLabel(text(c.caption));
            label->setObjectName(QLatin1String(c.objectName) + QStringLiteral("_Label"));
            label->setBuddy(w);
            label->setWordWrap(true);
            w->setAccessibleName(text(c.caption));
            form->addRow(label, w);
        }
        if (c.kind == ControlKind::Radio) {
            QButtonGroup *group = nullptr;
            for (const auto &[field, g] : radioGroups)
                if (field == c.field)
                    group = g;
            if (!group) {
                group = new QButtonGroup(box);
                radioGroups.append({c.field, group});
            }
            auto *radio = static_cast<QRadioButton *>(w);
            radio->setAutoExclusive(false);
            group->addButton(radio);
        }
        m_controls.insert(QLatin1String(c.objectName), w);
    }
}

QWidget *SettingsPages::makeControl(const SettingsControl &c)
{
    QWidget *w = nullptr;
    switch (c.kind) {
    case ControlKind::Check: {
        auto *b = new QCheckBox(text(c.caption));
        connect(b, &QCheckBox::toggled, this, &SettingsPages::settingsChanged);
        w = b;
        break;
    }
    case ControlKind::Radio: {
        auto *b = new QRadioButton(text(c.caption));
        connect(b, &QRadioButton::toggled, this, &SettingsPages::settingsChanged);
        w = b;
        break;
    }
    case ControlKind::Spin: {
        auto *b = new QSpinBox;
        b->setRange(c.minimum, c.maximum);
        if (QLatin1String(c.objectName) == QLatin1String("TrackEdit_FotoLogChustv"))
            b->setSingleStep(100);
        connect(b, &QSpinBox::valueChanged, this, &SettingsPages::settingsChanged);
        w = b;
        break;
    }
    case ControlKind::Edit:
    case ControlKind::Password: {
        auto *e = new QLineEdit;
        if (c.kind == ControlKind::Password ||
            QLatin1String(c.objectName) == QLatin1String("PasswordEdit_PNParol"))
            e->setEchoMode(QLineEdit::Password);
        connect(e, &QLineEdit::textEdited, this, &SettingsPages::settingsChanged);
        w = e;
        break;
    }
    }
    w->setObjectName(QLatin1String(c.objectName));
    return w;
}

QString SettingsPages::pickFile(QWidget *edit, const QString &filter, int titleLine, bool bareInDataFolder)
{
    auto *e = static_cast<QLineEdit *>(edit);
    QString start = e->text();
    if (!start.isEmpty() && QFileInfo(start).isRelative())
        start = WithBackslash(m_dataFolder) + start;
    if (start.isEmpty())
        start = m_dataFolder;
    const QString chosen = QFileDialog::getOpenFileName(this, Msg(titleLine), start, filter);
    if (chosen.isEmpty() || !QFileInfo::exists(chosen))
        return e->text();
    QString result = chosen;
    if (bareInDataFolder && QFileInfo(chosen).absolutePath() == QFileInfo(m_dataFolder).absoluteFilePath())
        result = QFileInfo(chosen).fileName();
    e->setText(result);
    Q_EMIT settingsChanged();
    return result;
}

QString SettingsPages::pickFolder(QWidget *edit)
{
    auto *e = static_cast<QLineEdit *>(edit);
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QString(), e->text().isEmpty() ? m_dataFolder : e->text());
    if (!chosen.isEmpty()) {
        e->setText(chosen);
        Q_EMIT settingsChanged();
    }
    return e->text();
}

void SettingsPages::addSpecialControls()
{
    auto formOf = [this](const char *group) {
        return static_cast<QFormLayout *>(m_groups.value(QLatin1String(group))->layout());
    };
    auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(text(caption));
        b->setObjectName(QLatin1String(name));
        m_controls.insert(QLatin1String(name), b);
        return b;
    };

    // A labelled control: the label is named after the control, so its caption can change.
    auto addLabeled = [](QFormLayout *form, int row, const char *caption, QWidget *w) {
        auto *label = new QLabel(text(caption));
        label->setObjectName(w->objectName() + QStringLiteral("_Label"));
        label->setBuddy(w);
        label->setWordWrap(true);
        if (w->accessibleName().isEmpty())
            w->setAccessibleName(text(caption));
        if (row < 0)
            form->addRow(label, w);
        else
            form->insertRow(row, label, w);
    };

    // General: the language list, the language file picker, the table export.
    m_language = new QComboBox;
    m_language->setObjectName(QStringLiteral("OfficeComboBox_lang"));
    for (const Language::ListItem &item : Language::listItems())
        m_language->addItem(QString::fromUtf8(item.text), item.languageIndex);
    m_language->setAccessibleName(text("Язык"));
    connect(m_language, &QComboBox::currentIndexChanged, this, &SettingsPages::settingsChanged);
    m_controls.insert(m_language->objectName(), m_language);
    addLabeled(formOf("GroupBox_Lang"), 0, "Язык", m_language);
    auto *langButton = button("Button_lang", "Фаил");
    connect(langButton, &QPushButton::clicked, this, [this] {
        pickFile(control("Edit_lang"), QStringLiteral("Language (*.lng);;All files (*)"), 280, true);
    });
    formOf("GroupBox_Lang")->addRow(langButton);
    auto *saveLng = button("Button_SaveLng", "Сохранить язык в файл .lng");
    connect(saveLng, &QPushButton::clicked, this, &SettingsPages::saveLanguageFileRequested);
    formOf("GroupBox_Lang")->addRow(saveLng);
    auto *logoButton = button("Button_FotoPriv", "Фаил");
    connect(logoButton, &QPushButton::clicked, this, [this] {
        pickFile(control("Edit_FotoPriv"), QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp);;All files (*)"),
                 1351, true);
    });
    formOf("GroupBox_Obshie")->addRow(logoButton);

    // Game window: colours, fonts, background picture, folders.
    auto colourButton = [this, &button](const char *name, int32_t *value) {
        auto *b = button(name, "Цвет");
        connect(b, &QPushButton::clicked, this, [this, b, value] {
            const QColor c = QColorDialog::getColor(colourFromStored(*value), this, b->text());
            if (c.isValid()) {
                *value = colourToStored(c);
                b->setStyleSheet(QStringLiteral("background:%1;").arg(c.name()));
                Q_EMIT settingsChanged();
            }
        });
        return b;
    };
    m_topColour = colourButton("Color_FonVDv", &m_topColourValue);
    m_bottomColour = colourButton("Color_FonVDn", &m_bottomColourValue);
    addLabeled(formOf("GroupBox_Okna"), -1, "Цвет верхней надписи", m_topColour);
    addLabeled(formOf("GroupBox_Okna"), -1, "Цвет нижней надписи", m_bottomColour);
    auto fontButton = [this, &button](const char *name, FontRecord *font) {
        auto *b = button(name, "Шрифт");
        connect(b, &QPushButton::clicked, this, [this, b, font] {
            QFont f(font->Na, font->Si > 0 ? font->Si : 10);
            f.setBold(font->St & 1);
            f.setItalic(font->St & 2);
            f.setUnderline(font->St & 4);
            f.setStrikeOut(font->St & 8);
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, f, this, b->text());
            // Whatever the dialog holds when it closes becomes the font, as in the original.
            font->Na = chosen.family();
            font->Si = chosen.pointSize();
            font->St = uint8_t((chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) |
                               (chosen.underline() ? 4 : 0) | (chosen.strikeOut() ? 8 : 0));
            Q_EMIT settingsChanged();
        });
        return b;
    };
    addLabeled(formOf("GroupBox_Okna"), -1, "Шрифт верхней надписи", fontButton("Button_FonVDv", &m_font1));
    addLabeled(formOf("GroupBox_Okna"), -1, "Шрифт нижней надписи", fontButton("Button_FonVDn", &m_font2));
    auto *bgButton = button("Button_IspFonIzobr", "Фаил");
    connect(bgButton, &QPushButton::clicked, this, [this] {
        pickFile(control("Edit_IspFonIzobrS"),
                 QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp);;All files (*)"), 1351, true);
    });
    formOf("GroupBox_Fon")->addRow(bgButton);
    auto *musicButton = button("Button_PapFonMuzk", "Папка");
    connect(musicButton, &QPushButton::clicked, this, [this] { pickFolder(control("Edit_PapFonMuzk")); });
    formOf("GroupBox_Muzk")->insertRow(2, musicButton);
    // The advertising videos are the "*.avi" files of a folder.
    auto *advButton = button("Button_ZapReklVideo", "Место");
    connect(advButton, &QPushButton::clicked, this, [this] { pickFolder(control("Edit_ZapReklVideoS")); });
    formOf("GroupBox_Muzk")->addRow(advButton);
    auto *recFolder = button("Button_ProizZVm", "Папка");
    connect(recFolder, &QPushButton::clicked, this, [this] { pickFolder(control("Edit_ProizZVs")); });
    formOf("GroupBox_ZapVideo")->addRow(recFolder);

    // Receipt: templates, printers, the report font.
    auto *chekButton = button("Button_Fail_Chek", "Фаил");
    connect(chekButton, &QPushButton::clicked, this, [this] {
        pickFile(control("EditF_Chek"), QStringLiteral("Report template (*.xml *.fr3);;All files (*)"),
                 msg::OpenReceiptFile, true);
    });
    formOf("GroupBox_Chek")->insertRow(1, chekButton);
    auto printers = [] {
        QStringList names = QPrinterInfo::availablePrinterNames();
        names.prepend(QString());
        return names;
    };
    m_receiptPrinter = new QComboBox;
    m_receiptPrinter->setObjectName(QStringLiteral("ComboBox_PrinterChek"));
    m_receiptPrinter->setEditable(true);
    m_receiptPrinter->addItems(printers());
    m_receiptPrinter->setAccessibleName(text("Принтер чеков"));
    m_controls.insert(m_receiptPrinter->objectName(), m_receiptPrinter);
    addLabeled(formOf("GroupBox_Chek"), -1, "Принтер чеков", m_receiptPrinter);
    auto *zkButton = button("Button_Fail_ZK", "Фаил");
    connect(zkButton, &QPushButton::clicked, this, [this] {
        pickFile(control("EditF_ZK"), QStringLiteral("Report template (*.xml *.fr3);;All files (*)"),
                 msg::OpenCloseOfCashTemplate, true);
    });
    formOf("GroupBox_ZK")->addRow(zkButton);
    m_reportPrinter = new QComboBox;
    m_reportPrinter->setObjectName(QStringLiteral("ComboBox_PrinterOtch"));
    m_reportPrinter->setEditable(true);
    m_reportPrinter->addItems(printers());
    m_reportPrinter->setAccessibleName(text("Принтер отчётов"));
    m_controls.insert(m_reportPrinter->objectName(), m_reportPrinter);
    addLabeled(formOf("GroupBox_ZK"), -1, "Принтер отчётов", m_reportPrinter);
    m_reportFont = new QFontComboBox;
    m_reportFont->setObjectName(QStringLiteral("FontComboBox_ShriftOtch"));
    m_reportFont->setAccessibleName(text("Шрифт отчётов"));
    m_controls.insert(m_reportFont->objectName(), m_reportFont);
    addLabeled(formOf("GroupBox_ZK"), -1, "Шрифт отчётов", m_reportFont);

    // Lists whose rows the settings keep; their editing buttons belong to their own pages.
    auto list = [this](const char *name, const QStringList &columns) {
        auto *t = new QTreeWidget;
        t->setObjectName(QLatin1String(name));
        t->setRootIsDecorated(false);
        t->setAlternatingRowColors(true);
        t->setHeaderLabels(columns);
        t->setMinimumHeight(220);
        t->setAccessibleName(QLatin1String(name));
        m_controls.insert(QLatin1String(name), t);
        return t;
    };
    m_clients = list("ListView_DK",
                     {text("№"), text("ФИО"), text("Код"), text("Скидка"), text("Аванс"), text("Адрес"),
                      text("Телефон"), text("E-mail"), text("День рождения"), text("Фото"),
                      text("Сумма скидок"), text("Накоплено"), text("Итого"), text("Создана")});
    m_ladder = list("ListView_DKS", {text("Сумма"), text("Скидка")});
    formOf("GroupBox_SkidDK")->addRow(m_ladder);
    auto *cardsLayout = static_cast<QGridLayout *>(
        static_cast<QScrollArea *>(page(SettingsPageId::Cards))->widget()->layout());
    cardsLayout->addWidget(m_clients, 10, 0, 1, 2);
    // GroupBox_Adm gets the administrator list (ListView4) from the staff-access page.

    // Administrator: the photo-log camera and folder.
    m_camera = new QComboBox;
    m_camera->setObjectName(QStringLiteral("ComboBox_FotoLogKamera"));
    // Only a detected camera or one named in kiosk.ini: the list shows names without
    // passwords and stores the camera's name (the item data).
    m_camera->setEditable(false);
    m_camera->setAccessibleName(text("Камера"));
    m_controls.insert(m_camera->objectName(), m_camera);
    addLabeled(formOf("GroupBox_Log"), -1, "Камера", m_camera);
    auto *photoFolder = button("Button_FotoLogMesto", "Место");
    connect(photoFolder, &QPushButton::clicked, this, [this] { pickFolder(control("Edit_FotoLogMesto")); });
    formOf("GroupBox_Log")->addRow(photoFolder);
    static_cast<QLineEdit *>(control("Edit_FotoLogMesto"))->setReadOnly(true);
}

void SettingsPages::connectDependentHandlers()
{
    const char *triggers[] = {
        "Check_Kol_SchetB",      "CheckBox_NNomChetaB",  "Check_KolDnNew",     "Check_KolHit",
        "Check_ProizZV",         "CheckBox_IspSensor",   "Check_AutoLisIgr",   "Check_AutVihRP",
        "Panel_IspDanAdm",       "CheckBox_ParolN",      "CheckBox_ParolZ",    "CheckBox_ParolZapIgr",
        "CheckBox_ParolZakProg", "CheckBox_ParolZakDen", "CheckBox_PoslNadpB", "CheckBox_Dob_DE",
        "RadioBox_ZK1",          "RadioBox_ZK2",         "Check_ZapReklVideo", "Check_IspFonMuzk"};
    for (const char *name : triggers)
        if (auto *b = qobject_cast<QAbstractButton *>(control(name)))
            connect(b, &QAbstractButton::toggled, this, &SettingsPages::updateDependentControls);
}

void SettingsPages::updateDependentControls()
{
    auto checked = [this](const char *name) {
        auto *b = qobject_cast<QAbstractButton *>(control(name));
        return b && b->isChecked();
    };
    auto enable = [this](const char *name, bool on) {
        if (QWidget *w = control(name))
            w->setEnabled(on);
        if (QWidget *label = findChild<QWidget *>(QLatin1String(name) + QStringLiteral("_Label")))
            label->setEnabled(on);
    };
    enable("SpinEdit_Kol_Schet", checked("Check_Kol_SchetB"));
    enable("SpinEdit_NNomCheta", checked("CheckBox_NNomChetaB"));
    enable("Spin_KolDnNewI", checked("Check_KolDnNew"));
    enable("Spin_KolHitI", checked("Check_KolHit"));
    for (const char *name : {"Spin_ZapReklVideoI", "Edit_ZapReklVideoS", "Button_ZapReklVideo"})
        enable(name, checked("Check_ZapReklVideo"));
    for (const char *name : {"Edit_PapFonMuzk", "Button_PapFonMuzk"})
        enable(name, checked("Check_IspFonMuzk"));
    for (const char *name : {"Button_ProizZVn", "Edit_ProizZVs", "Button_ProizZVm"})
        enable(name, checked("Check_ProizZV"));
    const bool sensor = checked("CheckBox_IspSensor");
    for (const char *name : {"CheckBox_Kursor", "CheckBox_EkranKL", "SpinEdit_ProzKl"})
        enable(name, sensor);
    if (!sensor) {
        static_cast<QAbstractButton *>(control("CheckBox_Kursor"))->setChecked(true);
        static_cast<QAbstractButton *>(control("CheckBox_EkranKL"))->setChecked(true);
    }
    for (const char *name : {"Spin_AutoLisIgrI", "Radio_AutoLisIgrN0", "Radio_AutoLisIgrN1"})
        enable(name, checked("Check_AutoLisIgr"));
    enable("SpinEdit_AutVihRPI", checked("Check_AutVihRP") && checked("Panel_IspDanAdm"));
    enable("PasEdit_ParolN", checked("CheckBox_ParolN"));
    enable("PasEdit_ParolZ", checked("CheckBox_ParolZ"));
    enable("Password_ParolZapIgr", checked("CheckBox_ParolZapIgr"));
    enable("Password_ParolZakProg", checked("CheckBox_ParolZakProg"));
    enable("Password_ParolZakDen", checked("CheckBox_ParolZakDen"));
    enable("Edit_PoslNadp", checked("CheckBox_PoslNadpB"));
    enable("Edit_Dob_DES", checked("CheckBox_Dob_DE"));
    for (const char *name : {"Button_Disin_ZK", "EditF_ZK", "Button_Fail_ZK"})
        enable(name, checked("RadioBox_ZK2"));
}

void SettingsPages::FillSettingsPage(const SettingsData &s)
{
    const QSignalBlocker blockPages(this);
    SettingsData &data = const_cast<SettingsData &>(s); // member pointers are read only here
    const auto radioGroups = findChildren<QButtonGroup *>();
    for (QButtonGroup *g : radioGroups) {
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons()) {
            const QSignalBlocker block(b);
            b->setChecked(false);
        }
    }
    for (const SettingsControl &c : settingsControls()) {
        QWidget *w = control(c.objectName);
        const QSignalBlocker block(w);
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(data.*m)>;
                const T &v = data.*m;
                switch (c.kind) {
                case ControlKind::Check:
                    if constexpr (!std::is_same_v<T, QString>)
                        static_cast<QCheckBox *>(w)->setChecked(v != 0);
                    break;
                case ControlKind::Radio:
                    if constexpr (!std::is_same_v<T, QString>) {
                        if (int(v) == c.minimum)
                            static_cast<QRadioButton *>(w)->setChecked(true);
                    }
                    break;
                case ControlKind::Spin:
                    if constexpr (!std::is_same_v<T, QString>)
                        static_cast<QSpinBox *>(w)->setValue(int(v));
                    break;
                case ControlKind::Edit:
                case ControlKind::Password:
                    if constexpr (std::is_same_v<T, QString>)
                        static_cast<QLineEdit *>(w)->setText(v);
                    break;
                }
            },
            c.field);
    }
    // A stored value that matches no radio of its field selects the field's last radio
    // ("otherwise" in the database message choice).
    for (const SettingsControl &c : settingsControls()) {
        if (c.kind != ControlKind::Radio)
            continue;
        const char *last = nullptr;
        bool any = false;
        for (const SettingsControl &o : settingsControls())
            if (o.kind == ControlKind::Radio && o.field == c.field) {
                last = o.objectName;
                any |= static_cast<QRadioButton *>(control(o.objectName))->isChecked();
            }
        if (!any) {
            const QSignalBlocker block(control(last));
            static_cast<QRadioButton *>(control(last))->setChecked(true);
        }
    }

    for (QButtonGroup *g : radioGroups)
        g->setExclusive(true);

    {
        const QSignalBlocker b(m_language);
        m_filledLanguage = s.languageIndex;
        m_filledLanguageFile = s.Edit_lang;
        m_language->setCurrentIndex(Language::listPosition(s.languageIndex));
    }
    m_topColourValue = s.Color_FonVDv;
    m_bottomColourValue = s.Color_FonVDn;
    m_topColour->setStyleSheet(QStringLiteral("background:%1;").arg(colourFromStored(s.Color_FonVDv).name()));
    m_bottomColour->setStyleSheet(
        QStringLiteral("background:%1;").arg(colourFromStored(s.Color_FonVDn).name()));
    m_font1 = s.font1;
    m_font2 = s.font2;
    m_receiptPrinter->setCurrentText(s.receiptPrinter);
    m_reportPrinter->setCurrentText(s.reportPrinter);
    if (s.FontComboBox_ShriftOtch >= 0 && s.FontComboBox_ShriftOtch < m_reportFont->count())
        m_reportFont->setCurrentIndex(s.FontComboBox_ShriftOtch);
    m_camera->setCurrentIndex(m_camera->findData(s.photoLogCamera));

    // Lists and their stored column widths.
    int row = 0;
    if (m_clients) {
        m_clients->clear();
        for (int i = 0; i < 14; ++i)
            m_clients->setColumnWidth(i, s.clientListColumnWidths[size_t(i)]);
        for (const CardHolder &k : s.clients)
            m_clients->addTopLevelItem(new QTreeWidgetItem(
                {QString::number(++row), k.FIO, k.Kod, QString::number(k.Skidka),
                 QString::number(k.Avans, 'f', 2), k.Adres, k.Tel, k.Email,
                 k.DR >= 10000 ? FormatDate(k.DR) : QString(), k.Foto, QString::number(k.SmSkid, 'f', 2),
                 QString::number(k.Summa, 'f', 2), QString::number(k.UtogSm, 'f', 2), FormatDate(k.DatS)}));
    }
    if (m_ladder) {
        m_ladder->clear();
        for (const DiscountStep &step : s.ladder)
            m_ladder->addTopLevelItem(
                new QTreeWidgetItem({QString::number(step.Summa, 'f', 0), QString::number(step.Skidka)}));
    }

    updateDependentControls();
}

void SettingsPages::readColumnWidths(SettingsData &s) const
{
    for (int i = 0; m_clients && i < 14; ++i)
        s.clientListColumnWidths[size_t(i)] = m_clients->columnWidth(i);
}

bool SettingsPages::ApplySettingsPage(SettingsData &s, Prompter &prompter, AppliedChanges &changes)
{
    auto edit = [this](const char *name) { return static_cast<QLineEdit *>(control(name))->text(); };

    // 1. Language.
    const int language = m_language->currentData().toInt();
    changes.languageChanged = language != m_filledLanguage || edit("Edit_lang") != m_filledLanguageFile;

    // 2. Checks: nothing is applied when one fails.
    if (const settingsrules::Refusal refused =
            settingsrules::checkBeforeApply(edit("Edit_Name_Zavd"), edit("Edit_Adr_Zavd"))) {
        prompter.ShowWarning(Msg(refused.messageLine));
        control(refused.field)->setFocus();
        return false;
    }
    // The mail port: the field takes up to 99999, a TCP port ends at 65535.
    if (!mailsettings::portAcceptable(static_cast<QSpinBox *>(control("SpinEdit_PNPort"))->value())) {
        prompter.ShowWarning(Msg(msg::MailPortOutOfRange));
        control("SpinEdit_PNPort")->setFocus();
        return false;
    }

    // 3. Copy every control.
    const SettingsData before = s;
    for (const SettingsControl &c : settingsControls()) {
        QWidget *w = control(c.objectName);
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(s.*m)>;
                T &v = s.*m;
                switch (c.kind) {
                case ControlKind::Check:
                    if constexpr (!std::is_same_v<T, QString>)
                        v = T(static_cast<QCheckBox *>(w)->isChecked() ? 1 : 0);
                    break;
                case ControlKind::Radio:
                    if constexpr (!std::is_same_v<T, QString>)
                        if (static_cast<QRadioButton *>(w)->isChecked())
                            v = T(c.minimum);
                    break;
                case ControlKind::Spin:
                    if constexpr (!std::is_same_v<T, QString>)
                        v = T(static_cast<QSpinBox *>(w)->value());
                    break;
                case ControlKind::Edit:
                    if constexpr (std::is_same_v<T, QString>)
                        v = cleanText(static_cast<QLineEdit *>(w)->text());
                    break;
                case ControlKind::Password:
                    if constexpr (std::is_same_v<T, QString>)
                        v = digitsOnly(static_cast<QLineEdit *>(w)->text());
                    break;
                }
            },
            c.field);
    }
    // Mail passwords are typed by people: keep them as typed, apart from the edges.
    s.PasswordEdit_PNParol = static_cast<QLineEdit *>(control("PasswordEdit_PNParol"))->text().trimmed();
    s.languageIndex = uint8_t(language);
    s.Color_FonVDv = m_topColourValue;
    s.Color_FonVDn = m_bottomColourValue;
    s.font1 = m_font1;
    s.font2 = m_font2;
    s.receiptPrinter = m_receiptPrinter->currentText().trimmed();
    s.reportPrinter = m_reportPrinter->currentText().trimmed();
    s.FontComboBox_ShriftOtch = m_reportFont->currentIndex();
    if (m_camera->currentIndex() >= 0)
        s.photoLogCamera = m_camera->currentData().toString();
    readColumnWidths(s);

    // 4. What the values turn off, and what changed.
    settingsrules::afterApply(s);
    mailsettings::applyRecipientRule(
        s, InstallSettings(m_dataFolder).get(QLatin1String(mailsettings::kReservedAddressKey)));
    const settingsrules::Changes changed = settingsrules::compare(before, s);
    changes.logSwitchedOn = changed.logSwitchedOn;
    changes.logSwitchedOff = changed.logSwitchedOff;
    changes.establishmentChanged = changed.establishmentChanged;
    changes.databaseChanged = changed.databaseChanged;
    m_filledLanguage = s.languageIndex;
    m_filledLanguageFile = s.Edit_lang;
    FillSettingsPage(s); // show what was stored: cleaned texts, switches turned off
    return true;
}
