#pragma once

/// Lines of the message table by name: Msg(msg::SaveFailed) rather than Msg(66).
/// The texts are in core/lang/messages.tsv; each name says what its line tells.
namespace msg {

inline constexpr int Month1 = 22; // month names, 22..33
inline constexpr int Today = 50;
inline constexpr int SaveFailed = 66;
inline constexpr int TooLittleData = 67;
inline constexpr int CannotOpenData = 68; // "Не могу открыть файл данных."
inline constexpr int SettingsModeStatus = 97;
inline constexpr int SettingsStatus = 135;
inline constexpr int CashStatus = 136;
inline constexpr int Receipt = 165; // "Чек"
inline constexpr int Full = 227;
inline constexpr int OrdersBy = 233; // "Заказы по:"
inline constexpr int Enter = 261;
inline constexpr int Cancel = 262;
inline constexpr int Year = 276;            // "года"
inline constexpr int OpenReceiptFile = 281; // the receipt template chooser's title
inline constexpr int Seconds = 325;         // "секунд"
inline constexpr int OpenDatabaseFile = 332;
inline constexpr int ServerWrong = 333; // switch to the data file?
inline constexpr int Connected = 334;
inline constexpr int NoConnection = 335;
inline constexpr int NoEnterprise = 351;
inline constexpr int NoEstablishment = 352;
inline constexpr int Period = 355;      // "Период"
inline constexpr int From = 356;        // "С"
inline constexpr int To = 357;          // "до"
inline constexpr int OrdersCount = 374; // "Кол. Заказов"
inline constexpr int FromList = 460;    // "из списка?"
inline constexpr int CloseOfCash = 501; // "Системный балансовый отчёт"
inline constexpr int CashDay = 502;     // "Кассовый день"
inline constexpr int CashDays = 515;    // "Кассовые дни"
inline constexpr int EstablishmentLoaded = 533;
inline constexpr int EventLog = 540;       // "Журнал событий"
inline constexpr int EmptyList = 674;      // "Список пуст"
inline constexpr int Price = 694;          // "Стоимость"
inline constexpr int PaymentCaption = 854; // "Способ оплаты"
inline constexpr int Cash = 855;           // "Наличные"
inline constexpr int Card = 856;           // "Безналичные"
inline constexpr int Pay = 857;            // "Оплатить"
inline constexpr int ShowAll = 865;        // "Показать все"
inline constexpr int ByCards = 881;
inline constexpr int AdministratorRights = 889;
inline constexpr int Short = 918;
inline constexpr int Medium = 919;
inline constexpr int VisitorsBy = 921; // "Посетители по"
inline constexpr int LastHours = 923;
inline constexpr int Change = 976;      // "Сдача"
inline constexpr int Withdrawal = 1027; // "Изъятие денег из кассы"
inline constexpr int NoFiscalDriver = 1060; // "Не удалось создать объект общего драйвера ККМ"
inline constexpr int Deposit = 1063;                 // "Внесение денег в кассу"
inline constexpr int OpenCloseOfCashTemplate = 1067; // the close-of-cash template chooser's title
inline constexpr int Hours = 1138;                   // "Часы"
inline constexpr int Weekday = 1139;                 // "День недели"
inline constexpr int Visitor = 1144;                 // "Посетитель"
inline constexpr int AlreadyInList = 1150;           // "уже существует в списке."
inline constexpr int ByGames = 1163;                 // "По Товарам/Услугам"
inline constexpr int NoTerminalDriver = 1188; // "Не удалось создать объект драйвера Платёжных Систем"
inline constexpr int TerminalEvent = 1190;  // "Событие ПС"
inline constexpr int Game = 1287;           // "Игра"
inline constexpr int GameFileTitle = 1299;  // "Открыть файл игры"
inline constexpr int VideoFileTitle = 1300; // "Открыть файл видео игры"
inline constexpr int NameMissing = 1301; // "Наименование Игры отсутствует или слишком мало"
inline constexpr int NoPlayTime = 1302;   // "Не указано время игры"
inline constexpr int BadGameFile = 1303;  // "Путь к файлу игры неверен"
inline constexpr int BadVideoFile = 1304; // "Путь к файлу видео игры неверен"
inline constexpr int DeleteGame = 1305;   // "Удалить игру"
inline constexpr int Started = 1309;      // "Запущена Игра"
inline constexpr int Stopped = 1310;      // "Игра остановлена"
inline constexpr int HotKeyTaken = 1311; // "Выбранная горячая клавиша уже занята"
inline constexpr int GameList = 1336; // "Список игр"
inline constexpr int GameWindowStatus = 1338;
inline constexpr int SearchTitle = 1347; // "Место поиска игр"
inline constexpr int PriceChoiceCaption = 1354;
inline constexpr int Or = 1356; // "или"

// Lines of our own (700 and up) for texts the window needs beside the fixed ones.
inline constexpr int ShortAddress = 700;       // the establishment address is too short
inline constexpr int SkinChoiceTitle = 701;    // title of the skin choice
inline constexpr int SkinFirst = 702;          // names of the skins, in their order (six lines)
inline constexpr int SaveLanguageTitle = 708;  // title of the dialog that writes the table as a ".lng" file
inline constexpr int LanguageSaved = 709;      // the table was written
inline constexpr int SaveLanguageButton = 710; // caption of the button that writes it

// Discount cards.
inline constexpr int CloseOfDayStaff = 19; // "Закрытие Кассы"
inline constexpr int DiscountLabel = 61;   // "Скидка"
inline constexpr int SearchCaption = 404;  // "Поиск"
inline constexpr int SearchPrompt = 405;   // "Результат поиска:"
inline constexpr int HolderName = 444;     // "ФИО"
inline constexpr int HolderAddress = 445;  // "Адрес"
inline constexpr int HolderPhone = 446;    // "Телефон"
inline constexpr int HolderPhoto = 447;    // "Фото"
inline constexpr int CardCodeLabel = 448;  // "Код Карты"
inline constexpr int HolderNameTooShort = 451; // "ФИО клиента отсутствует или слишком мало."
inline constexpr int HolderWord = 452;   // "Клиент"
inline constexpr int HolderExists = 453; // "уже существует в списке."
inline constexpr int CardCodeTooShort = 455; // "Код карты клиента отсутствует или слишком мал."
inline constexpr int CardCodeUsedBy = 456; // "Данный код уже используется для клиента"
inline constexpr int PhotoFileExists = 457; // "Файл с таким именем уже существует."
inline constexpr int ReplaceAndEnter = 458; // "Заменить и ввести данные?"
inline constexpr int DeleteHolder = 459;    // "Удалить клиента"
inline constexpr int ResetAllDiscounts = 461; // "Вы действительно хотите сбросить скидки всех клиентов?"
inline constexpr int No = 462;                  // "Нет"
inline constexpr int Yes = 463;                 // "Да"
inline constexpr int ThresholdExists = 464;     // "Данная сумма уже есть в списке."
inline constexpr int DeleteThreshold = 465;     // "Удалить сумму"
inline constexpr int WithDiscount = 466;        // "со скидкой"
inline constexpr int CardEntryCaption = 472;    // "Ввод кода Дисконтной Карты"
inline constexpr int CloseProgramStaff = 475;   // "Закрытие программы"
inline constexpr int StaffIdentification = 478; // "Идентификация персонала"
inline constexpr int HolderReport = 880;        // "Отчёт по Дисконтной Карте"
inline constexpr int AdvanceLabel = 1083;       // "Аванс / Бонус"
inline constexpr int CardList = 1111;           // "Список Дисконтных Карт"
inline constexpr int NotFound = 1112;           // "не найдено."
inline constexpr int SearchOverRestart = 1113;  // "завершён. Начать заново?"
inline constexpr int SearchWord = 1114;         // "Поиск"
inline constexpr int TestEmail = 1222;          // "Тест E-mail"
inline constexpr int GameStartStaff = 1360;     // "Запуск игры"
inline constexpr int TotalPaid = 1181;          // "Итоговая сумма"
inline constexpr int DiscountsTotal = 1182;     // "Сумма Скидок"
inline constexpr int SumColumn = 1183;          // "Сумма"
inline constexpr int EmailColumn = 1187;        // "E-mail"
inline constexpr int BirthdayColumn = 1192;     // "День Рождение"
inline constexpr int DateColumn = 1195;         // "Дата"
inline constexpr int NumberColumn = 1196;       // "№"
inline constexpr int ResetButton = 1258;        // "Сбросить"
inline constexpr int ReportButton = 1259;       // "Отчёт"
inline constexpr int CameraButton = 1260;       // "Камера"
inline constexpr int ListButton = 1323;         // "Список"
inline constexpr int DeleteButton = 1325;       // "Удалить"
inline constexpr int EditButton = 1326;         // "Редактировать"
inline constexpr int AddButton = 1327;          // "Добавить"
inline constexpr int FileButton = 1328;         // "Фаил"
inline constexpr int CardReaderMissing =
    740; // the card-reader library or its function is missing (line of our own)
inline constexpr int CardReaderKind = 741; // label of the card-reader choice (line of our own)

} // namespace msg

// Fiscal registrar, card terminal and the cash day.
namespace msg {
inline constexpr int EmptyCash = 21;         // "Извините, но касса пуста."
inline constexpr int AmountPrompt = 47;      // "Сумма"
inline constexpr int InvoiceNumberLine = 60; // "Счёт №"
inline constexpr int AdministratorLine = 78; // "Администратор"
inline constexpr int CashAmountIs = 124;     // "Касса составляет"
inline constexpr int CashTitle = 125;        // "Касса"
inline constexpr int AskClearCash = 126;     // "Вы хотите очистить кассу?"
inline constexpr int AskClearHistory = 127; // "Вы хотите очистить историю заказов?"
inline constexpr int NotePrompt = 297;      // "Примечание"
inline constexpr int DiscountCardLine = 476; // "Дисконтная Карта"
inline constexpr int AskCloseDay = 497; // "Вы уверены, что хотите закрыть кассовый день?"
inline constexpr int CloserLabel = 498; // "Работник закрывающий кассу:"
inline constexpr int NoCloser = 499; // "Не введён работник закрывающий кассу."
inline constexpr int CloseDateLabel = 508; // "Кассовая дата закрытия дня:"
inline constexpr int DayAlreadyClosed = 509; // "На эту кассовую дату уже оформлено закрытие дня."
inline constexpr int DateBeforeClosedDays =
    510; // "Неверная кассовая дата так, как она не может быть меньше имеющих."
inline constexpr int AskWithdraw = 1026; // "Вы уверены, что хотите изъять денежные средства из кассы"
inline constexpr int BadWithdrawal = 1028;      // "Неверно указана сумма изъятия"
inline constexpr int DriverNotInstalled = 1058; // "Драйвер не установлен. ..."
inline constexpr int RegistrarError = 1059;     // "Ошибка ККМ"
inline constexpr int AskDeposit = 1062; // "Вы уверены, что хотите внести денежные средства в кассу"
inline constexpr int BadDeposit = 1064;     // "Неверно указана сумма внесения"
inline constexpr int AmountDue = 1201;      // "К оплате"
inline constexpr int TaxpayerNumber = 1244; // "ИНН"
} // namespace msg

// Staff access: passwords, administrators and the action choice.
namespace msg {
inline constexpr int StaffNameMissing = 112;     // "Отсутствует ФИО работника."
inline constexpr int StaffOrPassword = 114;      // "Работник или пароль"
inline constexpr int StaffAlreadyListed = 115;   // "уже присутствует в списке."
inline constexpr int EnterPassword = 279;        // "Введите пароль"
inline constexpr int AskDeleteStaff = 495;       // "Удалить работника"
inline constexpr int CloseOfCashDay = 496;       // "Закрытие кассового дня"
inline constexpr int ChooseAction = 1154;        // "Выберите действие"
inline constexpr int ModeEntered = 1261;         // "Вход в режим"
inline constexpr int ModeLeft = 1262;            // "Выход из режима"
inline constexpr int SwitchAttractionOff = 1361; // "Выключение аттракциона"
inline constexpr int AskSwitchAttractionOff = 1363; // "Вы уверены, что хотите выключить аттракцион?"
} // namespace msg

// The on-screen keyboard and the pop-up notice.
namespace msg {
inline constexpr int Attention = 15;        // "Внимание", the caption of notices
inline constexpr int ScreenKeyboard = 1005; // "Экранная клавиатура"
inline constexpr int EnglishLayout = 1178;  // "Английская"
} // namespace msg

// E-mail notices and the close-of-cash workbook.
namespace msg {
inline constexpr int NameColumn = 44;         // "Наименование"
inline constexpr int QuantityColumn = 45;     // "Кол."
inline constexpr int NoPrinterInstalled = 49; // "Данная ошибка вызвана тем, что у вас не установлен принтер."
inline constexpr int PaidLine = 132;          // "Оплачено"
inline constexpr int WorkbookFolder = 136;    // "Закрытие кассы и Отчёты"
inline constexpr int OrdersByStaff = 373;     // "Заказы по работникам"
inline constexpr int ClosedBy = 500;          // "Закрыл кассу:"
inline constexpr int GuestsColumn = 503;      // "Гостей"
inline constexpr int ReceiptDiscounts = 505;  // "Скидки на чек"
inline constexpr int ReceiptSurcharges = 506; // "Наценки на чек"
inline constexpr int NoSuchClosedDay = 513; // "Нет такой кассовой даты в списке закрытых дней."
inline constexpr int ProgramEntered = 541; // "Вход в программу"
inline constexpr int MailNotSent = 877; // "Отсутствует выход в интернет или не верны почтовые настройки"
inline constexpr int NoSpreadsheetProgram = 1066; // "Необходимо установить Microsoft Excel"
inline constexpr int MailFooter = 1115; // "Рассылка создана и отправлена автоматически. Отвечать не нужно."
inline constexpr int GoodsAndServices = 1161; // "Список Товаров/Услуг"
inline constexpr int InCashDesk = 1269;       // "В кассе"
// lines of our own
inline constexpr int MailCertificateRejected = 830; // the server's certificate failed the check
inline constexpr int MailAuthNotOffered = 831;      // a login is set, the server offers none
inline constexpr int MailLoginRefused = 832;
inline constexpr int MailTimedOut = 833;
inline constexpr int MailPortOutOfRange = 834;
inline constexpr int WorkbookNotSaved = 835;         // followed by the path
inline constexpr int WorkbookPrintNeedsOffice = 836; // followed by the path of the kept workbook
inline constexpr int FolderNotCreated = 837;         // followed by the path
inline constexpr int MailServerInvalid = 838;
inline constexpr int OrdersWaiting = 839; // the cash page: orders not yet on the hall's server
} // namespace msg

// A paid play cut off by a crash, offered on the cash page; the history saved at the end.
namespace msg {
inline constexpr int InterruptedPlay = 840;    // "Прерванная игра:"
inline constexpr int SecondsLeft = 841;        // "Осталось секунд:"
inline constexpr int NoTimeLimit = 842;        // "без ограничения времени"
inline constexpr int ContinuePlay = 843;       // "Продолжить игру"
inline constexpr int DismissPlay = 844;        // "Закрыть без продолжения"
inline constexpr int SavingOrderHistory = 845; // "Сохранение истории заказов..."
} // namespace msg
