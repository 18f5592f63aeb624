#include "SettingsControls.h"

#include <array>

namespace {

using P = SettingsPageId;
using K = ControlKind;
using S = SettingsData;

constexpr SettingsGroup kGroups[] = {
    // general
    {"GroupBox_Zaved", P::General, "Заведение"},
    {"GroupBox_Personal", P::General, "Должности и ответственные лица"},
    {"GroupBox_Obshie", P::General, "Общие"},
    {"GroupBox_Okrug", P::General, "Округление цены"},
    {"GroupBox_Istor", P::General, "История заказов и рабочий день"},
    {"GroupBox_Lang", P::General, "Язык"},
    // game window
    {"GroupBox_Okna", P::GameWindow, "Окна видео"},
    {"GroupBox_Metod", P::GameWindow, "Метод отображения видео"},
    {"GroupBox_Listanie", P::GameWindow, "Автоматическое листание игр"},
    {"GroupBox_Fon", P::GameWindow, "Фоновое изображение"},
    {"GroupBox_Metki", P::GameWindow, "Отметки NEW и HIT"},
    {"GroupBox_ProizvOpl", P::GameWindow, "Оплата"},
    {"GroupBox_Muzk", P::GameWindow, "Фоновая музыка и реклама"},
    {"GroupBox_ZapVideo", P::GameWindow, "Запись экрана во время игры"},
    {"GroupBox_Sensor", P::GameWindow, "Сенсорный экран"},
    // receipt
    {"GroupBox_Chek", P::Receipt, "Чек"},
    {"GroupBox_NomCheta", P::Receipt, "Номер счёта"},
    {"GroupBox_FisReg", P::Receipt, "Фискальный регистратор и платёжный терминал"},
    {"GroupBox_Kassa", P::Receipt, "Касса"},
    {"GroupBox_ZK", P::Receipt, "Отчёт закрытия кассы"},
    // discount cards
    {"GroupBox_DK", P::Cards, "Дисконтные Карты"},
    {"GroupBox_SkidDK", P::Cards, "Предоставлять скидку"},
    // administrator
    {"GroupBox_Paroli", P::Administrator, "Пароли"},
    {"GroupBox_Adm", P::Administrator, "Доступ администраторов"},
    {"GroupBox_Log", P::Administrator, "Логирование"},
    {"GroupBox_Pochta", P::Administrator, "Почта"},
    // database
    {"GroupBox_BD", P::Database, "Режим работы"},
    {"GroupBox_PoluSoob", P::Database, "Получать сообщения"},
    {"GroupBox_BDOpc", P::Database, "Общая база"},
};

const SettingsControl kControls[] = {
    // ---- general: establishment
    {"Edit_Name_Firm", P::General, "GroupBox_Zaved", K::Edit, &S::Edit_Name_Firm, "Наименование фирмы"},
    {"Edit_Name_Zavd", P::General, "GroupBox_Zaved", K::Edit, &S::Edit_Name_Zavd, "Наименование заведения"},
    {"Edit_INN_Zavd", P::General, "GroupBox_Zaved", K::Edit, &S::Edit_INN_Zavd, "ИНН"},
    {"Edit_Adr_Zavd", P::General, "GroupBox_Zaved", K::Edit, &S::Edit_Adr_Zavd, "Адрес заведения"},
    {"Edit31", P::General, "GroupBox_Personal", K::Edit, &S::Edit31, "Должность 1"},
    {"Edit32", P::General, "GroupBox_Personal", K::Edit, &S::Edit32, "ФИО 1"},
    {"Edit33", P::General, "GroupBox_Personal", K::Edit, &S::Edit33, "Должность 2"},
    {"Edit34", P::General, "GroupBox_Personal", K::Edit, &S::Edit34, "ФИО 2"},
    {"Edit35", P::General, "GroupBox_Personal", K::Edit, &S::Edit35, "Должность 3"},
    {"Edit36", P::General, "GroupBox_Personal", K::Edit, &S::Edit36, "ФИО 3"},
    // ---- general: behaviour
    {"IspolZvuk", P::General, "GroupBox_Obshie", K::Check, &S::IspolZvuk, "Использовать звук"},
    {"PokazHint", P::General, "GroupBox_Obshie", K::Check, &S::PokazHint, "Показывать подсказки"},
    {"CheckBox_PokPedpr", P::General, "GroupBox_Obshie", K::Check, &S::CheckBox_PokPedpr, "Показывать предупреждения"},
    {"CheckBox_PokPriv", P::General, "GroupBox_Obshie", K::Check, &S::CheckBox_PokPriv,
     "Показывать страницу приветствия при запуске программы"},
    {"Edit_FotoPriv", P::General, "GroupBox_Obshie", K::Edit, &S::Edit_FotoPriv, "Логотип страницы приветствия"},
    {"CheckBox_IsPanelUprvl", P::General, "GroupBox_Obshie", K::Check, &S::CheckBox_IsPanelUprvl,
     "Использовать скрывающую панель управления"},
    {"Check_AutRasVesEkran", P::General, "GroupBox_Obshie", K::Check, &S::Check_AutRasVesEkran,
     "Автоматически открывать программу на весь экран"},
    {"Check_AutoZagr", P::General, "GroupBox_Obshie", K::Check, &S::Check_AutoZagr, "Автозагрузка программы"},
    {"Check_OtklFunKlWin", P::General, "GroupBox_Obshie", K::Check, &S::Check_OtklFunKlWin,
     "Отключать использование функциональных клавиш Windows"},
    {"Check_NeOtbrPanPusk", P::General, "GroupBox_Obshie", K::Check, &S::Check_NeOtbrPanPusk,
     "Не отображать панель задач и кнопку Пуск"},
    {"CheckRadio_DatPoslProfIsp", P::General, "GroupBox_Obshie", K::Check, &S::CheckRadio_DatPoslProfIsp,
     "Проверять обновления программы"},
    {"CheckBox_Dob_DE", P::General, "GroupBox_Obshie", K::Check, &S::CheckBox_Dob_DE,
     "Добавлять к цене денежную единицу"},
    {"Edit_Dob_DES", P::General, "GroupBox_Obshie", K::Edit, &S::Edit_Dob_DES, "Денежная единица"},
    // ---- general: rounding (radio group, values 1..6)
    {"RadioBox1", P::General, "GroupBox_Okrug", K::Radio, &S::priceRounding, "до единичной копейки ( Х,01 )", 1},
    {"RadioBox2", P::General, "GroupBox_Okrug", K::Radio, &S::priceRounding, "до десятой копейки ( Х,10 )", 2},
    {"RadioBox3", P::General, "GroupBox_Okrug", K::Radio, &S::priceRounding, "до рубля ( 1 )", 3},
    {"RadioBox4", P::General, "GroupBox_Okrug", K::Radio, &S::priceRounding, "до десяти рублей ( 10 )", 4},
    {"RadioBox5", P::General, "GroupBox_Okrug", K::Radio, &S::priceRounding, "до сотни рублей ( 100 )", 5},
    {"RadioBox6", P::General, "GroupBox_Okrug", K::Radio, &S::priceRounding, "до тысячи рублей ( 1000 )", 6},
    // ---- general: history and working day
    {"CheckBox_IstorZakz", P::General, "GroupBox_Istor", K::Check, &S::CheckBox_IstorZakz,
     "Вести историю оплаченных игр"},
    {"SpinEdit_IstorZakz", P::General, "GroupBox_Istor", K::Spin, &S::SpinEdit_IstorZakz, "Хранить, дней", 1, 180},
    {"CheckBox_DiapVrem", P::General, "GroupBox_Istor", K::Check, &S::CheckBox_DiapVrem,
     "Запрашивать диапазон времени перед отчётами и закрытием кассы"},
    {"SpinEdit_NachRab", P::General, "GroupBox_Istor", K::Spin, &S::SpinEdit_NachRab, "Начало рабочего дня, час", 0, 23},
    {"SpinEdit_KonRab", P::General, "GroupBox_Istor", K::Spin, &S::SpinEdit_KonRab, "Конец рабочего дня, час", 0, 23},
    {"Edit_lang", P::General, "GroupBox_Lang", K::Edit, &S::Edit_lang, "Файл языка"},

    // ---- game window: tiles
    {"Spin_KolVDpoGor", P::GameWindow, "GroupBox_Okna", K::Spin, &S::Spin_KolVDpoGor, "Окон по горизонтали", 1, 10},
    {"Spin_KolVDpoVert", P::GameWindow, "GroupBox_Okna", K::Spin, &S::Spin_KolVDpoVert, "Окон по вертикали", 1, 10},
    {"Spin_RasOknVD", P::GameWindow, "GroupBox_Okna", K::Spin, &S::Spin_RasOknVD, "Расстояние между окнами", 0, 300},
    {"Spin_HeVDvt", P::GameWindow, "GroupBox_Okna", K::Spin, &S::Spin_HeVDvt, "Высота верхней надписи", 0, 300},
    {"Spin_HeVDnt", P::GameWindow, "GroupBox_Okna", K::Spin, &S::Spin_HeVDnt, "Высота нижней надписи", 0, 150},
    {"Check_OkontPV", P::GameWindow, "GroupBox_Okna", K::Check, &S::Check_OkontPV, "Окантовка"},
    {"Check_PokSrokuUprav", P::GameWindow, "GroupBox_Okna", K::Check, &S::Check_PokSrokuUprav,
     "Показывать строку управления"},
    {"Radio_MetodOtbrVD0", P::GameWindow, "GroupBox_Metod", K::Radio, &S::previewPlayer, "DirectShow", 0},
    {"Radio_MetodOtbrVD1", P::GameWindow, "GroupBox_Metod", K::Radio, &S::previewPlayer, "MediaPlayer", 1},
    {"Check_AutoLisIgr", P::GameWindow, "GroupBox_Listanie", K::Check, &S::Check_AutoLisIgr,
     "Автоматически листать список игр"},
    {"Spin_AutoLisIgrI", P::GameWindow, "GroupBox_Listanie", K::Spin, &S::Spin_AutoLisIgrI, "Интервал, секунд", 20, 600},
    {"Radio_AutoLisIgrN0", P::GameWindow, "GroupBox_Listanie", K::Radio, &S::pagingOrder, "по порядку", 0},
    {"Radio_AutoLisIgrN1", P::GameWindow, "GroupBox_Listanie", K::Radio, &S::pagingOrder, "хаотично", 1},
    {"Check_IspFonIzobr", P::GameWindow, "GroupBox_Fon", K::Check, &S::Check_IspFonIzobr,
     "Использовать фоновое изображение"},
    {"Edit_IspFonIzobrS", P::GameWindow, "GroupBox_Fon", K::Edit, &S::Edit_IspFonIzobrS, "Файл изображения"},
    {"Check_IspFonIzobrR", P::GameWindow, "GroupBox_Fon", K::Check, &S::Check_IspFonIzobrR, "Растягивать"},
    {"Check_IspFonIzobrM", P::GameWindow, "GroupBox_Fon", K::Check, &S::Check_IspFonIzobrM, "Масштабировать"},
    {"Check_KolDnNew", P::GameWindow, "GroupBox_Metki", K::Check, &S::Check_KolDnNew, "Отмечать новые игры"},
    {"Spin_KolDnNewI", P::GameWindow, "GroupBox_Metki", K::Spin, &S::Spin_KolDnNewI, "Новой считать, дней", 3, 180},
    {"Check_KolHit", P::GameWindow, "GroupBox_Metki", K::Check, &S::Check_KolHit, "Отмечать популярные игры"},
    {"Spin_KolHitI", P::GameWindow, "GroupBox_Metki", K::Spin, &S::Spin_KolHitI, "Количество рангов HIT", 1, 10},
    {"Radio_ProizvOpl0", P::GameWindow, "GroupBox_ProizvOpl", K::Radio, &S::paymentMoment, "после игры", 0},
    {"Radio_ProizvOpl1", P::GameWindow, "GroupBox_ProizvOpl", K::Radio, &S::paymentMoment, "перед игрой", 1},
    {"Radio_ProizvOpl2", P::GameWindow, "GroupBox_ProizvOpl", K::Radio, &S::paymentMoment, "не производить", 2},
    {"Check_IspFonMuzk", P::GameWindow, "GroupBox_Muzk", K::Check, &S::Check_IspFonMuzk, "Фоновая музыка"},
    {"Edit_PapFonMuzk", P::GameWindow, "GroupBox_Muzk", K::Edit, &S::Edit_PapFonMuzk, "Папка с музыкой"},
    {"Check_ZapReklVideo", P::GameWindow, "GroupBox_Muzk", K::Check, &S::Check_ZapReklVideo,
     "Запускать рекламное видео при простое"},
    {"Spin_ZapReklVideoI", P::GameWindow, "GroupBox_Muzk", K::Spin, &S::Spin_ZapReklVideoI, "секунд", 30, 600},
    {"Edit_ZapReklVideoS", P::GameWindow, "GroupBox_Muzk", K::Edit, &S::Edit_ZapReklVideoS, "Рекламное видео"},
    {"Check_ProizZV", P::GameWindow, "GroupBox_ZapVideo", K::Check, &S::Check_ProizZV,
     "Производить запись экрана во время игры"},
    {"Edit_ProizZVs", P::GameWindow, "GroupBox_ZapVideo", K::Edit, &S::Edit_ProizZVs, "Папка записи"},
    {"CheckBox_IspSensor", P::GameWindow, "GroupBox_Sensor", K::Check, &S::CheckBox_IspSensor,
     "Использовать систему управления сенсорным экраном"},
    {"CheckBox_Kursor", P::GameWindow, "GroupBox_Sensor", K::Check, &S::CheckBox_Kursor, "Использовать курсор мыши"},
    {"CheckBox_EkranKL", P::GameWindow, "GroupBox_Sensor", K::Check, &S::CheckBox_EkranKL,
     "Использовать экранную клавиатуру"},
    {"SpinEdit_ProzKl", P::GameWindow, "GroupBox_Sensor", K::Spin, &S::SpinEdit_ProzKl,
     "Процент непрозрачности экранной клавиатуры", 20, 100},

    // ---- receipt
    {"EditF_Chek", P::Receipt, "GroupBox_Chek", K::Edit, &S::EditF_Chek, "Шаблон чека"},
    {"SpinEdit_KolCopChek", P::Receipt, "GroupBox_Chek", K::Spin, &S::SpinEdit_KolCopChek, "Количество копий", 0, 100},
    {"CheckBox_PoslNadpB", P::Receipt, "GroupBox_Chek", K::Check, &S::CheckBox_PoslNadpB,
     "Печатать последнюю надпись"},
    {"Edit_PoslNadp", P::Receipt, "GroupBox_Chek", K::Edit, &S::Edit_PoslNadp, "Последняя надпись"},
    {"SpinEdit_NomCheta", P::Receipt, "GroupBox_NomCheta", K::Spin, &S::SpinEdit_NomCheta, "Номер последнего счёта",
     1, 999999},
    {"CheckBox_NNomChetaB", P::Receipt, "GroupBox_NomCheta", K::Check, &S::CheckBox_NNomChetaB,
     "Устанавливать номер счёта при каждом запуске"},
    {"SpinEdit_NNomCheta", P::Receipt, "GroupBox_NomCheta", K::Spin, &S::SpinEdit_NNomCheta, "Номер при запуске", 1,
     999999},
    {"Check_Kol_SchetB", P::Receipt, "GroupBox_NomCheta", K::Check, &S::Check_Kol_SchetB,
     "Фиксированное количество цифр в номере счёта"},
    {"SpinEdit_Kol_Schet", P::Receipt, "GroupBox_NomCheta", K::Spin, &S::SpinEdit_Kol_Schet, "Цифр", 2, 9},
    {"Check_NNomChetaZK", P::Receipt, "GroupBox_NomCheta", K::Check, &S::Check_NNomChetaZK,
     "После Закрытия Кассы, номер счёта устанавливать в исходное состояние"},
    {"Check_IspFisReg", P::Receipt, "GroupBox_FisReg", K::Check, &S::Check_IspFisReg,
     "Использовать фискальный регистратор"},
    {"Radio_VibFisReg0", P::Receipt, "GroupBox_FisReg", K::Radio, &S::fiscalRegistrarType, "АТОЛ", 0},
    {"Radio_VibFisReg1", P::Receipt, "GroupBox_FisReg", K::Radio, &S::fiscalRegistrarType, "Штрих-М", 1},
    {"Check_IspPayCARD", P::Receipt, "GroupBox_FisReg", K::Check, &S::Check_IspPayCARD,
     "Использовать драйвер платёжных систем"},
    {"Edit_KodVal", P::Receipt, "GroupBox_FisReg", K::Edit, &S::Edit_KodVal, "Код валюты"},
    {"CheckBox_IspSposOpl", P::Receipt, "GroupBox_Kassa", K::Check, &S::CheckBox_IspSposOpl,
     "Предлагать выбор способа оплаты"},
    {"CheckBox_RazrIzyt_Deneg", P::Receipt, "GroupBox_Kassa", K::Check, &S::CheckBox_RazrIzyt_Deneg,
     "Разрешить изымать и вносить денежные средства в кассу"},
    {"CheckBox_ZaprZakPustKas", P::Receipt, "GroupBox_Kassa", K::Check, &S::CheckBox_ZaprZakPustKas,
     "Запретить закрывать пустую кассу"},
    {"Check_DelatZKpriViklPC", P::Receipt, "GroupBox_Kassa", K::Check, &S::Check_DelatZKpriViklPC,
     "Производить закрытии кассы при выключении аттракциона"},
    {"RadioBox_ZK1", P::Receipt, "GroupBox_ZK", K::Radio, &S::closeCashExport, "Microsoft Excel", 0},
    {"RadioBox_ZK2", P::Receipt, "GroupBox_ZK", K::Radio, &S::closeCashExport, "FastReport", 1},
    {"EditF_ZK", P::Receipt, "GroupBox_ZK", K::Edit, &S::EditF_ZK, "Шаблон закрытия кассы"},

    // ---- discount cards
    {"CheckBox_IspDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_IspDK, "Использовать Дисконтные Карты"},
    {"Check_IspRFID", P::Cards, "GroupBox_DK", K::Check, &S::Check_IspRFID,
     "Использовать технологию радиочастотной идентификация (RFID)"},
    {"CheckBox_AutEntrDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_AutEntrDK,
     "Автоматически производить ввод дисконтной карты"},
    {"CheckBox_PokDanDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_PokDanDK,
     "После индефикации показывать данные владельца дисконтной карты"},
    {"CheckBox_ZakrDanDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_ZakrDanDK,
     "Закрывать окно с данными дисконтной карты автоматически, после"},
    {"SpinEdit_ZakrDanSekDK", P::Cards, "GroupBox_DK", K::Spin, &S::SpinEdit_ZakrDanSekDK, "секунд", 1, 255},
    {"CheckBox_ZaprVdDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_ZaprVdDK,
     "Запретить ввод вручную код дисконтной карты"},
    {"CheckBox_IspAutoVvodDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_IspAutoVvodDK,
     "Использовать автоматический ввод дисконтных карт"},
    {"CheckBox_PetDanDK", P::Cards, "GroupBox_DK", K::Check, &S::CheckBox_PetDanDK, "Печатать данные Дисконтной Карты"},
    {"Check_OtprEmailVV", P::Cards, "GroupBox_DK", K::Check, &S::Check_OtprEmailVV, "Отправлять E-mail о сыгранной игре"},
    {"Check_IgrpoDK", P::Cards, "GroupBox_DK", K::Check, &S::Check_IgrpoDK, "Играть только по Дисконтным Картам"},
    {"Check_ZapIgrMenAvans", P::Cards, "GroupBox_DK", K::Check, &S::Check_ZapIgrMenAvans,
     "Запретить играть, если стоимость игры меньше аванса"},
    {"RadioBox_SkidDK1", P::Cards, "GroupBox_SkidDK", K::Radio, &S::discountKind, "фиксированную", 0},
    {"RadioBox_SkidDK2", P::Cards, "GroupBox_SkidDK", K::Radio, &S::discountKind, "нарастающую", 1},
    {"CheckBox_SbosAutoNarDK", P::Cards, "GroupBox_SkidDK", K::Check, &S::CheckBox_SbosAutoNarDK,
     "Сбрасывать счётчики автоматически, каждый:"},
    {"RadioBox_SbosNarDK1", P::Cards, "GroupBox_SkidDK", K::Radio, &S::counterResetPeriod, "месяц", 0},
    {"RadioBox_SbosNarDK2", P::Cards, "GroupBox_SkidDK", K::Radio, &S::counterResetPeriod, "год", 1},
    {"Check_UvelSkidDRB", P::Cards, "GroupBox_SkidDK", K::Check, &S::Check_UvelSkidDRB,
     "Увеличивать размер скидки посетителю в его День Рождения"},
    {"SpinEdit_UvelSkidDRI", P::Cards, "GroupBox_SkidDK", K::Spin, &S::SpinEdit_UvelSkidDRI, "%", 1, 100},

    // ---- administrator: passwords
    {"CheckBox_ParolN", P::Administrator, "GroupBox_Paroli", K::Check, &S::CheckBox_ParolN,
     "Пароль для входа в Настройки"},
    {"PasEdit_ParolN", P::Administrator, "GroupBox_Paroli", K::Password, &S::PasEdit_ParolN, "Пароль"},
    {"CheckBox_ParolZ", P::Administrator, "GroupBox_Paroli", K::Check, &S::CheckBox_ParolZ,
     "Пароль для входа в Закрытие кассы и Отчёты"},
    {"PasEdit_ParolZ", P::Administrator, "GroupBox_Paroli", K::Password, &S::PasEdit_ParolZ, "Пароль"},
    {"CheckBox_ParolZapIgr", P::Administrator, "GroupBox_Paroli", K::Check, &S::CheckBox_ParolZapIgr,
     "Пароль для запуска игры"},
    {"Password_ParolZapIgr", P::Administrator, "GroupBox_Paroli", K::Password, &S::Password_ParolZapIgr, "Пароль"},
    {"CheckBox_ParolZakProg", P::Administrator, "GroupBox_Paroli", K::Check, &S::CheckBox_ParolZakProg,
     "Пароль для закрытия программы"},
    {"Password_ParolZakProg", P::Administrator, "GroupBox_Paroli", K::Password, &S::Password_ParolZakProg, "Пароль"},
    {"CheckBox_ParolZakDen", P::Administrator, "GroupBox_Paroli", K::Check, &S::CheckBox_ParolZakDen,
     "Пароль для закрытия дня, очистки кассы и истории"},
    {"Password_ParolZakDen", P::Administrator, "GroupBox_Paroli", K::Password, &S::Password_ParolZakDen, "Пароль"},
    {"CheckBox_IspPaswPK", P::Administrator, "GroupBox_Paroli", K::Check, &S::CheckBox_IspPaswPK,
     "Использовать пластиковые карты персонала вместо паролей"},
    // ---- administrator: log-in
    {"Panel_IspDanAdm", P::Administrator, "GroupBox_Adm", K::Check, &S::Panel_IspDanAdm,
     "Использовать доступ в режим Игровое окно по паролю"},
    {"Check_AutVihRP", P::Administrator, "GroupBox_Adm", K::Check, &S::Check_AutVihRP,
     "Автоматический выход администратора"},
    {"SpinEdit_AutVihRPI", P::Administrator, "GroupBox_Adm", K::Spin, &S::SpinEdit_AutVihRPI, "через, секунд", 10, 3600},
    // ---- administrator: event log and photo log
    {"CheckBox_VestiLog", P::Administrator, "GroupBox_Log", K::Check, &S::CheckBox_VestiLog, "Производить логирование"},
    {"SpinEdit_VestiLogD", P::Administrator, "GroupBox_Log", K::Spin, &S::SpinEdit_VestiLogD, "Хранить не более, дней",
     1, 60},
    {"CheckBox_LogSvoi", P::Administrator, "GroupBox_Log", K::Check, &S::CheckBox_LogSvoi,
     "Показывать только свои логи"},
    {"CheckBox_VestiFotoLog", P::Administrator, "GroupBox_Log", K::Check, &S::CheckBox_VestiFotoLog,
     "Производить фото-логирование"},
    {"RadioBox_FotoLog0", P::Administrator, "GroupBox_Log", K::Radio, &S::photoTrigger, "по действию", 0},
    {"RadioBox_FotoLog1", P::Administrator, "GroupBox_Log", K::Radio, &S::photoTrigger, "по движению", 1},
    {"SpinEdit_FotoLogTimer", P::Administrator, "GroupBox_Log", K::Spin, &S::SpinEdit_FotoLogTimer,
     "Проверка камеры каждые, секунд", 2, 60},
    {"TrackEdit_FotoLogChustv", P::Administrator, "GroupBox_Log", K::Spin, &S::TrackEdit_FotoLogChustv,
     "Чувствительность движения", 100, 10000},
    {"Edit_FotoLogMesto", P::Administrator, "GroupBox_Log", K::Edit, &S::Edit_FotoLogMesto, "Место хранение фото"},
    // ---- administrator: mail
    {"Edit_PNHost", P::Administrator, "GroupBox_Pochta", K::Edit, &S::Edit_PNHost, "Сервер исходящей почты"},
    {"SpinEdit_PNPort", P::Administrator, "GroupBox_Pochta", K::Spin, &S::SpinEdit_PNPort, "Порт", 1, 65535},
    {"Edit_PNLogin", P::Administrator, "GroupBox_Pochta", K::Edit, &S::Edit_PNLogin, "Логин"},
    {"PasswordEdit_PNParol", P::Administrator, "GroupBox_Pochta", K::Edit, &S::PasswordEdit_PNParol, "Пароль"},
    {"Edit_PNEmail", P::Administrator, "GroupBox_Pochta", K::Edit, &S::Edit_PNEmail, "Адрес отправителя"},
    {"Edit_OtprMail", P::Administrator, "GroupBox_Pochta", K::Edit, &S::Edit_OtprMail, "Адрес получателя"},
    {"Check_OtprMailZP", P::Administrator, "GroupBox_Pochta", K::Check, &S::Check_OtprMailZP,
     "Отправлять E-mail при запуске программы"},
    {"Check_OtprMailZI", P::Administrator, "GroupBox_Pochta", K::Check, &S::Check_OtprMailZI,
     "Отправлять E-mail при запуске игры"},
    {"CheckBox_OtprOtchMail", P::Administrator, "GroupBox_Pochta", K::Check, &S::CheckBox_OtprOtchMail,
     "Отправлять отчёт закрытия кассы по E-mail"},

    // ---- database
    {"RadioBox_Local", P::Database, "GroupBox_BD", K::Radio, &S::databaseMode, "Локальный режим (файл данных)", 0},
    {"RadioBox_Seti", P::Database, "GroupBox_BD", K::Radio, &S::databaseMode, "Сетевой режим (сервер базы данных)", 2},
    {"Edit_IPServer", P::Database, "GroupBox_BD", K::Edit, &S::Edit_IPServer, "Адрес сервера"},
    {"SpinEdit_Portt", P::Database, "GroupBox_BD", K::Spin, &S::SpinEdit_Portt, "Порт", 1, 65535},
    {"Edit_FileBD", P::Database, "GroupBox_BD", K::Edit, &S::Edit_FileBD, "Файл базы данных"},
    {"CheckBox_ZaprRabProg", P::Database, "GroupBox_BD", K::Check, &S::CheckBox_ZaprRabProg,
     "Запретить работу в программе, если нет связи с сервером"},
    {"RadioBox_PoluSoob1", P::Database, "GroupBox_PoluSoob", K::Radio, &S::databaseMessages, "окном сообщений", 1},
    {"RadioBox_PoluSoob2", P::Database, "GroupBox_PoluSoob", K::Radio, &S::databaseMessages, "всплывающим окном", 0},
    {"CheckBox_FotoBD", P::Database, "GroupBox_BDOpc", K::Check, &S::CheckBox_FotoBD,
     "Фотографии клиентов только из базы данных"},
    {"CheckBox_EdinBDDK", P::Database, "GroupBox_BDOpc", K::Check, &S::CheckBox_EdinBDDK,
     "Единая база дисконтных карт для всех заведений"},
    {"Check_RabAntiKafe", P::Database, "GroupBox_BDOpc", K::Check, &S::Check_RabAntiKafe,
     "Передавать оплату игр в программу антикафе"},
};

constexpr std::array<const char *, int(P::Count)> kPageNames = {
    "TabSheet_NOsn", "TabSheet_NKlient", "TabSheet_NChek", "TabSheet_Igri",
    "TabSheet_NDK",  "TabSheet_NAdm",    "TabSheet_NBD"};
constexpr std::array<const char *, int(P::Count)> kPageCaptions = {
    " Основные ", " Игровое окно ", "   Чек   ", " Игры ", " Дисконтные Карты ", " Администратор ", " База Данных "};

} // namespace

std::span<const SettingsControl> settingsControls()
{
    return kControls;
}

std::span<const SettingsGroup> settingsGroups()
{
    return kGroups;
}

const char *settingsPageObjectName(SettingsPageId page)
{
    return kPageNames[size_t(page)];
}

const char *settingsPageCaption(SettingsPageId page)
{
    return kPageCaptions[size_t(page)];
}
