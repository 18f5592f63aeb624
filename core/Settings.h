#pragma once

#include "core/Administrator.h"
#include "core/CardHolder.h"
#include "core/DiscountStep.h"
#include "core/FontRecord.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// Column widths of the list views as designed; the settings file keeps the operator's own.
inline constexpr std::array<int32_t, 14> kClientListDesignWidths = {40,  80,  200, 45,  100, 200, 110,
                                                                    150, 110, 60,  100, 100, 110, 110};
inline constexpr std::array<int32_t, 15> kGameListDesignWidths = {30, 200, 110, 90,  130, 70,  250, 250,
                                                                  80, 90,  110, 100, 90,  200, 80};

/// Everything `Posl.v17` stores: the settings, the discount ladder, the client cards
/// and the administrators. Members carry the control name of the settings page where
/// there is one, otherwise a short English name. A radio group is one number named
/// after its meaning; its comment lists the stored values with their radios. The
/// defaults are those of a first start.
struct SettingsData
{ // the settings file's content
    // database (fields 1..9)
    uint8_t databaseMode = 0; // 1: 0 local (RadioBox_Local), 2 server (RadioBox_Seti)
    QString Edit_IPServer = QStringLiteral("127.0.0.1"); // 2: server address
    int32_t SpinEdit_Portt = 3050;                       // 3: server port
    QString Edit_FileBD;                                 // 4: database file
    int32_t establishmentId = 1;                         // 5: current establishment ID
    bool CheckBox_DiapVrem = true; // 6: ask for a time range before history and close of cash
    uint8_t SpinEdit_NachRab = 10; // 7: working day start hour
    uint8_t SpinEdit_KonRab = 23;  // 8: working day end hour
    uint8_t databaseMessages =
        1; // 9: 1 message box (RadioBox_PoluSoob1), otherwise pop-up (RadioBox_PoluSoob2)
    // field 10 is reserved: written empty, skipped on reading

    // establishment and staff (fields 11..20)
    QString Edit_Name_Firm;                           // 11: company name
    QString Edit_Name_Zavd;                           // 12: establishment name
    QString Edit_INN_Zavd;                            // 13: taxpayer number
    QString Edit_Adr_Zavd;                            // 14: establishment address
    QString Edit31 = QStringLiteral("Директор");      // 15: staff position 1
    QString Edit32 = QStringLiteral("Фамилия И.О.");  // 16: person 1
    QString Edit33 = QStringLiteral("Администратор"); // 17: staff position 2
    QString Edit34 = QStringLiteral("Фамилия И.О.");  // 18: person 2
    QString Edit35 = QStringLiteral("Бухгалтер");     // 19: staff position 3
    QString Edit36 = QStringLiteral("Фамилия И.О.");  // 20: person 3

    // general (fields 21..29)
    bool IspolZvuk = true;             // 21: use sound
    bool PokazHint = true;             // 22: show hints
    bool CheckBox_PokPedpr = true;     // 23: show warnings
    uint8_t priceRounding = 1;         // 24: 1..6 (RadioBox1 .. RadioBox6: 0.01, 0.10, 1, 10, 100, 1000)
    bool CheckBox_ParolZapIgr = false; // 25: password for starting a game
    bool CheckBox_IstorZakz = true;    // 26: keep the history of paid games
    int32_t SpinEdit_IstorZakz = 60;   // 27: history length in days
    QString EditF_Chek;                // 28: receipt template file
    double reserved29 = 0;             // 29: reserved

    // discount cards (fields 30..43)
    bool CheckBox_IspDK = false;         // 30: use discount cards
    bool CheckBox_AutEntrDK = true;      // 31: enter the card automatically
    bool CheckBox_PokDanDK = true;       // 32: show the owner's data after identification
    bool CheckBox_ZakrDanDK = true;      // 33: close the card-data window automatically
    uint8_t SpinEdit_ZakrDanSekDK = 5;   // 34: ... after this many seconds
    uint8_t discountKind = 0;            // 35: 0 fixed (RadioBox_SkidDK1), 1 growing (RadioBox_SkidDK2)
    bool CheckBox_SbosAutoNarDK = false; // 36: reset the growing counters automatically
    uint8_t counterResetPeriod = 0;      // 37: 0 month (RadioBox_SbosNarDK1), 1 year (RadioBox_SbosNarDK2)
    double lastCounterReset = 0;         // 38: date of the last counter reset
    bool CheckBox_IspPaswPK = false;     // 39: staff plastic cards instead of typed passwords
    bool CheckBox_FotoBD = false;        // 40: client photos only from the database
    bool CheckBox_EdinBDDK = false;      // 41: one client-card base for all establishments
    bool CheckBox_PetDanDK = true;       // 42: print the card data on the receipt
    bool CheckBox_ZaprVdDK = false;      // 43: forbid typing the card code by hand

    // passwords (fields 44..48)
    bool CheckBox_ParolZakProg = false; // 44: password for closing the program
    bool CheckBox_ParolZakDen = false;  // 45: password for close of day, clearing cash and history
    QString Password_ParolZapIgr;       // 46: game-start password
    QString Password_ParolZakProg;      // 47: program-close password
    QString Password_ParolZakDen;       // 48: close-of-day password

    // window and look (fields 49..59)
    bool CheckBox_IsPanelUprvl = true; // 49: roll-up control panel
    bool panelRolledUp = false;        // 50: control panel rolled up
    FontRecord font1;                  // 51: first game-window font
    FontRecord font2;                  // 52: second game-window font
    bool CheckBox_IspSensor = false;   // 53: touch-screen operation
    bool CheckBox_Kursor = false;      // 54: use the mouse cursor
    uint8_t SpinEdit_ProzKl = 100;     // 55: on-screen keyboard opacity percent
    uint8_t languageIndex = 0;         // 56: language index
    QString Edit_lang;                 // 57: language file
    bool CheckBox_PokPriv = true;      // 58: show the welcome page at start
    uint8_t operatingMode = 1;         // 59: 0 welcome, 1 game window, 3 cash desk, 4 settings
    std::array<int32_t, 14> clientListColumnWidths = kClientListDesignWidths; // 60: ListView_DK columns 0..13
    int32_t windowLeft = 40;                                                  // 61: main window left
    int32_t windowTop = 40;                                                   // 62: main window top
    int32_t windowHeight = 708;                                               // 63: main window height
    int32_t windowWidth = 900;                                                // 64: main window width
    int32_t reserved65 = 0;                                                   // 65: reserved

    // receipt and printing (fields 66..79)
    bool reportToScreen = true;       // 66: reports to screen (Print_N pressed) rather than printer (Print_Y)
    bool CheckBox_Dob_DE = false;     // 67: add the currency unit to prices
    QString Edit_Dob_DES;             // 68: currency unit text
    int32_t SpinEdit_KolCopChek = 1;  // 69: number of copies when printing
    int32_t SpinEdit_NomCheta = 1;    // 70: number of the last receipt issued
    bool CheckBox_NNomChetaB = false; // 71: set the receipt number at every start
    int32_t SpinEdit_NNomCheta = 1;   // 72: receipt number to set at start
    int32_t skinIndex = 80;           // 73: skin index
    bool CheckBox_ParolN = false;     // 74: password for settings mode
    bool CheckBox_ParolZ = false;     // 75: password for cash mode
    int32_t FontComboBox_ShriftOtch = -1; // 76: report font index
    QString PasEdit_ParolN;               // 77: settings-mode password
    QString PasEdit_ParolZ;               // 78: cash-mode password
    QString Edit_FotoPriv;                // 79: welcome-page logo picture

    // log, mail, devices (fields 80..91)
    bool CheckBox_VestiLog = true;         // 80: keep the event log
    bool CheckBox_LogSvoi = true;          // 81: show only this workstation's log entries
    QString reportPrinter;                 // 82: report printer name
    bool CheckBox_OtprOtchMail = false;    // 83: e-mail the close-of-cash report
    int32_t SpinEdit_VestiLogD = 30;       // 84: days to keep the log and the photo log
    bool CheckRadio_DatPoslProfIsp = true; // 85: check for program updates
    bool CheckBox_ZaprZakPustKas = true;   // 86: forbid closing an empty cash desk
    bool CheckBox_ZaprRabProg = false;     // 87: forbid work without a connection to the server
    bool CheckBox_IspSposOpl = true;       // 88: offer a choice of payment method
    QString receiptPrinter;                // 89: receipt printer name
    bool CheckBox_IspAutoVvodDK = false;   // 90: automatic card entry from a keyboard-type reader
    bool CheckBox_EkranKL = false;         // 91: use the on-screen keyboard

    // on-screen keyboard window (fields 92..97)
    int32_t keyboardTop = 40;     // 92: on-screen keyboard top
    int32_t keyboardLeft = 40;    // 93: on-screen keyboard left
    int32_t keyboardHeight = 300; // 94: on-screen keyboard height
    int32_t keyboardWidth = 600;  // 95: on-screen keyboard width
    uint8_t reserved96 = 0;       // 96: reserved
    int32_t reserved97 = 100;     // 97: reserved

    // photo log and close of cash (fields 98..107)
    bool CheckBox_VestiFotoLog = false; // 98: webcam photo log
    uint8_t photoTrigger = 0;          // 99: 0 on action (RadioBox_FotoLog0), 1 on motion (RadioBox_FotoLog1)
    uint8_t SpinEdit_FotoLogTimer = 5; // 100: photo interval in seconds
    uint8_t closeCashExport = 1;       // 101: 1 report designer (RadioBox_ZK2), 0 workbook (RadioBox_ZK1)
    int32_t TrackEdit_FotoLogChustv = 1500; // 102: motion sensitivity
    QString photoLogCamera;                 // 103: photo-log camera (device name)
    QString Edit_FotoLogMesto;              // 104: photo-log folder
    QString EditF_ZK;                       // 105: close-of-cash template file
    uint8_t reserved106 = 0;                // 106: reserved
    std::array<int32_t, 15> gameListColumnWidths = kGameListDesignWidths; // 107: ListView_Igri columns 0..14

    // receipt, devices, mail (fields 108..131)
    bool Check_UvelSkidDRB = true;     // 108: larger discount on the client's birthday
    uint8_t SpinEdit_UvelSkidDRI = 10; // 109: birthday extra percent
    bool Check_IspFisReg = false;      // 110: use the fiscal registrar
    bool CheckBox_PoslNadpB = true;    // 111: print a last line on the receipt
    QString Edit_PoslNadp = QStringLiteral("Приходите к нам ещё"); // 112: last line text
    bool Check_IspRFID = false;                                    // 113: RFID card reader
    bool Check_OtprEmailVV = false;                                // 114: e-mail about each game played
    bool Check_IspPayCARD = false;                                 // 115: use the payment-system driver
    int32_t SpinEdit_PNPort = 465;                                 // 116: mail server port
    QString Edit_PNLogin;                                          // 117: mail login
    QString PasswordEdit_PNParol;                                  // 118: mail password
    QString Edit_PNEmail;                                          // 119: sender address
    QString Edit_PNHost;                                           // 120: mail server host
    QString Edit_KodVal = QStringLiteral("643"); // 121: currency code for the payment terminal
    bool Check_PokSrokuUprav = true;             // 122: show the control line of the game window
    int32_t controlLineHeight = 50;              // 123: height of the control line
    uint8_t fiscalRegistrarType = 0;     // 124: 0 ATOL (Radio_VibFisReg0), 1 Shtrih-M (Radio_VibFisReg1)
    bool Check_NNomChetaZK = false;      // 125: reset the receipt number after close of cash
    bool CheckBox_RazrIzyt_Deneg = true; // 126: allow withdrawing and depositing cash
    bool Check_Kol_SchetB = false;       // 127: fixed number of digits in receipt numbers
    uint8_t SpinEdit_Kol_Schet = 6;      // 128: number of digits
    bool Panel_IspDanAdm = false;        // 129: administrator log-in for the game window
    bool Check_AutVihRP = true;          // 130: automatic administrator log-out
    int32_t SpinEdit_AutVihRPI = 60;     // 131: log-out after this many seconds

    // game window (fields 132..158)
    int32_t Spin_HeVDvt = 50;     // 132: tile top band height
    int32_t Spin_HeVDnt = 50;     // 133: tile bottom band height
    uint8_t Spin_KolVDpoGor = 2;  // 134: tiles across
    uint8_t Spin_KolVDpoVert = 2; // 135: tiles down
    uint8_t previewPlayer = 0; // 136: 0 video graph (Radio_MetodOtbrVD0), 1 media player (Radio_MetodOtbrVD1)
    uint8_t paymentMoment =
        2; // 137: 0 after (Radio_ProizvOpl0), 1 before (Radio_ProizvOpl1), 2 none (Radio_ProizvOpl2)
    int32_t Color_FonVDv = 16776960;   // 138: tile top band colour, red in the low byte
    int32_t Color_FonVDn = 65535;      // 139: tile bottom band colour
    bool Check_AutoLisIgr = false;     // 140: page the game list automatically
    int32_t Spin_AutoLisIgrI = 30;     // 141: paging interval in seconds
    int32_t Spin_RasOknVD = 30;        // 142: gap between tiles in pixels
    bool Check_OtklFunKlWin = false;   // 143: disable the system function keys
    bool Check_NeOtbrPanPusk = false;  // 144: hide the taskbar and the start button
    bool Check_IspFonMuzk = false;     // 145: background music
    QString Edit_PapFonMuzk;           // 146: music folder
    bool Check_IgrpoDK = false;        // 147: play only with discount cards
    bool Check_ZapIgrMenAvans = false; // 148: forbid playing when the game costs less than the advance
    bool Check_AutRasVesEkran = false; // 149: open the program full screen
    bool Check_AutoZagr = false;       // 150: start with the desktop session
    bool Check_KolDnNew = true;        // 151: mark new games
    int32_t Spin_KolDnNewI = 30;       // 152: days a game counts as new
    bool Check_KolHit = true;          // 153: mark hit games
    int32_t Spin_KolHitI = 3;          // 154: number of hit ranks
    uint8_t pagingOrder = 0;           // 155: 0 in order (Radio_AutoLisIgrN0), 1 random (Radio_AutoLisIgrN1)
    QString Edit_OtprMail;             // 156: e-mail recipient
    bool Check_OtprMailZP = false;     // 157: e-mail at program start
    bool Check_OtprMailZI = false;     // 158: e-mail at game start

    // screen recorder (fields 159..173)
    bool Check_ProizZV = false;                     // 159: record the screen during games
    QString Edit_ProizZVs = QStringLiteral("C:\\"); // 160: recording folder
    int32_t recorderThreadPriority = 3;             // 161: recorder thread priority
    int32_t recorderFilterCopy = 0;                 // 162: recorder filter copy
    bool recorderRecompress = false;                // 163: recompress after capture
    bool recorderCursor = false;                    // 164: record the cursor
    int32_t recorderCompressor = -1;                // 165: selected compressor
    int32_t recorderQuality = 9000;                 // 166: compression quality
    int32_t recorderKeyFrameEvery = 8;              // 167: key frame every n frames
    bool recorderAudio = false;                     // 168: record audio
    int32_t recorderAudioFormat = 2;                // 169: audio format index
    int32_t recorderAudioInput = -1;                // 170: audio input index
    int32_t recorderAudioVolume = -1;               // 171: audio volume
    int32_t recorderFrameMs = 100;                  // 172: milliseconds per recorded frame
    int32_t recorderPlaybackFps = 10;               // 173: playback frames per second

    // game-window background, advertising (fields 174..183)
    bool Check_IspFonIzobr = true;                         // 174: background picture on the game window
    QString Edit_IspFonIzobrS = QStringLiteral("fon.jpg"); // 175: background picture file
    bool Check_IspFonIzobrR = true;                        // 176: stretch it
    bool Check_IspFonIzobrM = false;                       // 177: keep its proportions
    bool Check_ZapReklVideo = false;                       // 178: play advertising video when idle
    int32_t Spin_ZapReklVideoI = 120;                      // 179: idle seconds before it
    QString Edit_ZapReklVideoS;                            // 180: advertising video
    bool Check_OkontPV = true;                             // 181: tile border
    bool Check_DelatZKpriViklPC = false; // 182: close the cash day when the attraction is switched off
    bool Check_RabAntiKafe = false;      // 183: pass game payments to the anti-cafe program
    // fields 184..187 are reserved: fixed content written, skipped on reading

    // stored lists (fields 188..193)
    QList<DiscountStep> ladder;          // 188, 189: discount ladder steps
    QList<CardHolder> clients;           // 190, 191: client cards kept without a database
    QList<Administrator> administrators; // 192, 193: staff who may log in to the game window

    bool operator==(const SettingsData &) const = default;
};
