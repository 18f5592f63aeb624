#pragma once

#include "core/Settings.h"

// The fields of Posl.v17 in file order, written once for the reader, the writer and
// the JSON dump. `S` is SettingsData or const SettingsData. An archive provides:
//   flag(name, bool), byte(name, uint8_t), int32(name, int32_t), dbl(name, double),
//   text(name, QString, maxChars), ints(name, std::array<int32_t, N>),
//   record(name, value, visit), list(name, QList<T>, minRecordBytes, visit),
//   reservedText(maxChars)  — a text written empty and skipped on reading,
//   reservedBlock()         — the reserved doubles, bytes, ints and texts before the lists.
// Names are the member names of SettingsData and the record fields.
namespace settingsfile {

// Smallest encoded list records: every text empty.
inline constexpr int kMinLadderStepBytes = 8 + 1;
inline constexpr int kMinClientCardBytes = 8 + 6 * 2 + 8 + 1 + 8 + 4 + 8 + 8;
inline constexpr int kMinAdministratorBytes = 4 + 2 + 2;

template <class Ar, class F> void visitFont(Ar &ar, F &f)
{
    ar.byte("Ch", f.Ch);
    ar.int32("Co", f.Co);
    ar.int32("He", f.He);
    ar.text("Na", f.Na, 69);
    ar.byte("Pi", f.Pi);
    ar.int32("Si", f.Si);
    ar.byte("St", f.St);
}

template <class Ar, class L> void visitLadderStep(Ar &ar, L &step)
{
    ar.dbl("Summa", step.Summa);
    ar.byte("Skidka", step.Skidka);
}

template <class Ar, class K> void visitClientCard(Ar &ar, K &card)
{
    ar.dbl("DatS", card.DatS);
    ar.text("FIO", card.FIO, 149);
    ar.text("Adres", card.Adres, 199);
    ar.text("Foto", card.Foto, 299);
    ar.text("Tel", card.Tel, 49);
    ar.text("Email", card.Email, 99);
    ar.text("Kod", card.Kod, 49);
    ar.dbl("Avans", card.Avans);
    ar.byte("Skidka", card.Skidka);
    ar.dbl("SmSkid", card.SmSkid);
    ar.int32("DR", card.DR);
    ar.dbl("Summa", card.Summa);
    ar.dbl("UtogSm", card.UtogSm);
}

template <class Ar, class A> void visitAdministrator(Ar &ar, A &adm)
{
    ar.int32("ID", adm.ID);
    ar.text("Naim", adm.Naim, 119);
    ar.text("Parol", adm.Parol, 49);
}

#define KIOSK_FLAG(member) ar.flag(#member, s.member)
#define KIOSK_BYTE(member) ar.byte(#member, s.member)
#define KIOSK_INT(member) ar.int32(#member, s.member)
#define KIOSK_DBL(member) ar.dbl(#member, s.member)
#define KIOSK_TEXT(member, n) ar.text(#member, s.member, n)

template <class Ar, class S> void visitSettingsFields(Ar &ar, S &s)
{
    KIOSK_BYTE(databaseMode);                                               // 1
    KIOSK_TEXT(Edit_IPServer, 19);                                          // 2
    KIOSK_INT(SpinEdit_Portt);                                              // 3
    KIOSK_TEXT(Edit_FileBD, 299);                                           // 4
    KIOSK_INT(establishmentId);                                             // 5
    KIOSK_FLAG(CheckBox_DiapVrem);                                          // 6
    KIOSK_BYTE(SpinEdit_NachRab);                                           // 7
    KIOSK_BYTE(SpinEdit_KonRab);                                            // 8
    KIOSK_BYTE(databaseMessages);                                           // 9
    ar.reservedText(49);                                                    // 10
    KIOSK_TEXT(Edit_Name_Firm, 149);                                        // 11
    KIOSK_TEXT(Edit_Name_Zavd, 149);                                        // 12
    KIOSK_TEXT(Edit_INN_Zavd, 149);                                         // 13
    KIOSK_TEXT(Edit_Adr_Zavd, 149);                                         // 14
    KIOSK_TEXT(Edit31, 149);                                                // 15
    KIOSK_TEXT(Edit32, 149);                                                // 16
    KIOSK_TEXT(Edit33, 149);                                                // 17
    KIOSK_TEXT(Edit34, 149);                                                // 18
    KIOSK_TEXT(Edit35, 149);                                                // 19
    KIOSK_TEXT(Edit36, 149);                                                // 20
    KIOSK_FLAG(IspolZvuk);                                                  // 21
    KIOSK_FLAG(PokazHint);                                                  // 22
    KIOSK_FLAG(CheckBox_PokPedpr);                                          // 23
    KIOSK_BYTE(priceRounding);                                              // 24
    KIOSK_FLAG(CheckBox_ParolZapIgr);                                       // 25
    KIOSK_FLAG(CheckBox_IstorZakz);                                         // 26
    KIOSK_INT(SpinEdit_IstorZakz);                                          // 27
    KIOSK_TEXT(EditF_Chek, 299);                                            // 28
    KIOSK_DBL(reserved29);                                                  // 29
    KIOSK_FLAG(CheckBox_IspDK);                                             // 30
    KIOSK_FLAG(CheckBox_AutEntrDK);                                         // 31
    KIOSK_FLAG(CheckBox_PokDanDK);                                          // 32
    KIOSK_FLAG(CheckBox_ZakrDanDK);                                         // 33
    KIOSK_BYTE(SpinEdit_ZakrDanSekDK);                                      // 34
    KIOSK_BYTE(discountKind);                                               // 35
    KIOSK_FLAG(CheckBox_SbosAutoNarDK);                                     // 36
    KIOSK_BYTE(counterResetPeriod);                                         // 37
    KIOSK_DBL(lastCounterReset);                                            // 38
    KIOSK_FLAG(CheckBox_IspPaswPK);                                         // 39
    KIOSK_FLAG(CheckBox_FotoBD);                                            // 40
    KIOSK_FLAG(CheckBox_EdinBDDK);                                          // 41
    KIOSK_FLAG(CheckBox_PetDanDK);                                          // 42
    KIOSK_FLAG(CheckBox_ZaprVdDK);                                          // 43
    KIOSK_FLAG(CheckBox_ParolZakProg);                                      // 44
    KIOSK_FLAG(CheckBox_ParolZakDen);                                       // 45
    KIOSK_TEXT(Password_ParolZapIgr, 29);                                   // 46
    KIOSK_TEXT(Password_ParolZakProg, 29);                                  // 47
    KIOSK_TEXT(Password_ParolZakDen, 29);                                   // 48
    KIOSK_FLAG(CheckBox_IsPanelUprvl);                                      // 49
    KIOSK_FLAG(panelRolledUp);                                              // 50
    ar.record("font1", s.font1, [](auto &a, auto &f) { visitFont(a, f); }); // 51
    ar.record("font2", s.font2, [](auto &a, auto &f) { visitFont(a, f); }); // 52
    KIOSK_FLAG(CheckBox_IspSensor);                                         // 53
    KIOSK_FLAG(CheckBox_Kursor);                                            // 54
    KIOSK_BYTE(SpinEdit_ProzKl);                                            // 55
    KIOSK_BYTE(languageIndex);                                              // 56
    KIOSK_TEXT(Edit_lang, 299);                                             // 57
    KIOSK_FLAG(CheckBox_PokPriv);                                           // 58
    KIOSK_BYTE(operatingMode);                                              // 59
    ar.ints("clientListColumnWidths", s.clientListColumnWidths);            // 60
    KIOSK_INT(windowLeft);                                                  // 61
    KIOSK_INT(windowTop);                                                   // 62
    KIOSK_INT(windowHeight);                                                // 63
    KIOSK_INT(windowWidth);                                                 // 64
    KIOSK_INT(reserved65);                                                  // 65
    KIOSK_FLAG(reportToScreen);                                             // 66
    KIOSK_FLAG(CheckBox_Dob_DE);                                            // 67
    KIOSK_TEXT(Edit_Dob_DES, 24);                                           // 68
    KIOSK_INT(SpinEdit_KolCopChek);                                         // 69
    KIOSK_INT(SpinEdit_NomCheta);                                           // 70
    KIOSK_FLAG(CheckBox_NNomChetaB);                                        // 71
    KIOSK_INT(SpinEdit_NNomCheta);                                          // 72
    KIOSK_INT(skinIndex);                                                   // 73
    KIOSK_FLAG(CheckBox_ParolN);                                            // 74
    KIOSK_FLAG(CheckBox_ParolZ);                                            // 75
    KIOSK_INT(FontComboBox_ShriftOtch);                                     // 76
    KIOSK_TEXT(PasEdit_ParolN, 29);                                         // 77
    KIOSK_TEXT(PasEdit_ParolZ, 29);                                         // 78
    KIOSK_TEXT(Edit_FotoPriv, 299);                                         // 79
    KIOSK_FLAG(CheckBox_VestiLog);                                          // 80
    KIOSK_FLAG(CheckBox_LogSvoi);                                           // 81
    KIOSK_TEXT(reportPrinter, 249);                                         // 82
    KIOSK_FLAG(CheckBox_OtprOtchMail);                                      // 83
    KIOSK_INT(SpinEdit_VestiLogD);                                          // 84
    KIOSK_FLAG(CheckRadio_DatPoslProfIsp);                                  // 85
    KIOSK_FLAG(CheckBox_ZaprZakPustKas);                                    // 86
    KIOSK_FLAG(CheckBox_ZaprRabProg);                                       // 87
    KIOSK_FLAG(CheckBox_IspSposOpl);                                        // 88
    KIOSK_TEXT(receiptPrinter, 249);                                        // 89
    KIOSK_FLAG(CheckBox_IspAutoVvodDK);                                     // 90
    KIOSK_FLAG(CheckBox_EkranKL);                                           // 91
    KIOSK_INT(keyboardTop);                                                 // 92
    KIOSK_INT(keyboardLeft);                                                // 93
    KIOSK_INT(keyboardHeight);                                              // 94
    KIOSK_INT(keyboardWidth);                                               // 95
    KIOSK_BYTE(reserved96);                                                 // 96
    KIOSK_INT(reserved97);                                                  // 97
    KIOSK_FLAG(CheckBox_VestiFotoLog);                                      // 98
    KIOSK_BYTE(photoTrigger);                                               // 99
    KIOSK_BYTE(SpinEdit_FotoLogTimer);                                      // 100
    KIOSK_BYTE(closeCashExport);                                            // 101
    KIOSK_INT(TrackEdit_FotoLogChustv);                                     // 102
    KIOSK_TEXT(photoLogCamera, 149);                                        // 103
    KIOSK_TEXT(Edit_FotoLogMesto, 299);                                     // 104
    KIOSK_TEXT(EditF_ZK, 299);                                              // 105
    KIOSK_BYTE(reserved106);                                                // 106
    ar.ints("gameListColumnWidths", s.gameListColumnWidths);                // 107
    KIOSK_FLAG(Check_UvelSkidDRB);                                          // 108
    KIOSK_BYTE(SpinEdit_UvelSkidDRI);                                       // 109
    KIOSK_FLAG(Check_IspFisReg);                                            // 110
    KIOSK_FLAG(CheckBox_PoslNadpB);                                         // 111
    KIOSK_TEXT(Edit_PoslNadp, 99);                                          // 112
    KIOSK_FLAG(Check_IspRFID);                                              // 113
    KIOSK_FLAG(Check_OtprEmailVV);                                          // 114
    KIOSK_FLAG(Check_IspPayCARD);                                           // 115
    KIOSK_INT(SpinEdit_PNPort);                                             // 116
    KIOSK_TEXT(Edit_PNLogin, 99);                                           // 117
    KIOSK_TEXT(PasswordEdit_PNParol, 99);                                   // 118
    KIOSK_TEXT(Edit_PNEmail, 99);                                           // 119
    KIOSK_TEXT(Edit_PNHost, 99);                                            // 120
    KIOSK_TEXT(Edit_KodVal, 4);                                             // 121
    KIOSK_FLAG(Check_PokSrokuUprav);                                        // 122
    KIOSK_INT(controlLineHeight);                                           // 123
    KIOSK_BYTE(fiscalRegistrarType);                                        // 124
    KIOSK_FLAG(Check_NNomChetaZK);                                          // 125
    KIOSK_FLAG(CheckBox_RazrIzyt_Deneg);                                    // 126
    KIOSK_FLAG(Check_Kol_SchetB);                                           // 127
    KIOSK_BYTE(SpinEdit_Kol_Schet);                                         // 128
    KIOSK_FLAG(Panel_IspDanAdm);                                            // 129
    KIOSK_FLAG(Check_AutVihRP);                                             // 130
    KIOSK_INT(SpinEdit_AutVihRPI);                                          // 131
    KIOSK_INT(Spin_HeVDvt);                                                 // 132
    KIOSK_INT(Spin_HeVDnt);                                                 // 133
    KIOSK_BYTE(Spin_KolVDpoGor);                                            // 134
    KIOSK_BYTE(Spin_KolVDpoVert);                                           // 135
    KIOSK_BYTE(previewPlayer);                                              // 136
    KIOSK_BYTE(paymentMoment);                                              // 137
    KIOSK_INT(Color_FonVDv);                                                // 138
    KIOSK_INT(Color_FonVDn);                                                // 139
    KIOSK_FLAG(Check_AutoLisIgr);                                           // 140
    KIOSK_INT(Spin_AutoLisIgrI);                                            // 141
    KIOSK_INT(Spin_RasOknVD);                                               // 142
    KIOSK_FLAG(Check_OtklFunKlWin);                                         // 143
    KIOSK_FLAG(Check_NeOtbrPanPusk);                                        // 144
    KIOSK_FLAG(Check_IspFonMuzk);                                           // 145
    KIOSK_TEXT(Edit_PapFonMuzk, 299);                                       // 146
    KIOSK_FLAG(Check_IgrpoDK);                                              // 147
    KIOSK_FLAG(Check_ZapIgrMenAvans);                                       // 148
    KIOSK_FLAG(Check_AutRasVesEkran);                                       // 149
    KIOSK_FLAG(Check_AutoZagr);                                             // 150
    KIOSK_FLAG(Check_KolDnNew);                                             // 151
    KIOSK_INT(Spin_KolDnNewI);                                              // 152
    KIOSK_FLAG(Check_KolHit);                                               // 153
    KIOSK_INT(Spin_KolHitI);                                                // 154
    KIOSK_BYTE(pagingOrder);                                                // 155
    KIOSK_TEXT(Edit_OtprMail, 99);                                          // 156
    KIOSK_FLAG(Check_OtprMailZP);                                           // 157
    KIOSK_FLAG(Check_OtprMailZI);                                           // 158
    KIOSK_FLAG(Check_ProizZV);                                              // 159
    KIOSK_TEXT(Edit_ProizZVs, 299);                                         // 160
    KIOSK_INT(recorderThreadPriority);                                      // 161
    KIOSK_INT(recorderFilterCopy);                                          // 162
    KIOSK_FLAG(recorderRecompress);                                         // 163
    KIOSK_FLAG(recorderCursor);                                             // 164
    KIOSK_INT(recorderCompressor);                                          // 165
    KIOSK_INT(recorderQuality);                                             // 166
    KIOSK_INT(recorderKeyFrameEvery);                                       // 167
    KIOSK_FLAG(recorderAudio);                                              // 168
    KIOSK_INT(recorderAudioFormat);                                         // 169
    KIOSK_INT(recorderAudioInput);                                          // 170
    KIOSK_INT(recorderAudioVolume);                                         // 171
    KIOSK_INT(recorderFrameMs);                                             // 172
    KIOSK_INT(recorderPlaybackFps);                                         // 173
    KIOSK_FLAG(Check_IspFonIzobr);                                          // 174
    KIOSK_TEXT(Edit_IspFonIzobrS, 299);                                     // 175
    KIOSK_FLAG(Check_IspFonIzobrR);                                         // 176
    KIOSK_FLAG(Check_IspFonIzobrM);                                         // 177
    KIOSK_FLAG(Check_ZapReklVideo);                                         // 178
    KIOSK_INT(Spin_ZapReklVideoI);                                          // 179
    KIOSK_TEXT(Edit_ZapReklVideoS, 299);                                    // 180
    KIOSK_FLAG(Check_OkontPV);                                              // 181
    KIOSK_FLAG(Check_DelatZKpriViklPC);                                     // 182
    KIOSK_FLAG(Check_RabAntiKafe);                                          // 183
    ar.reservedBlock();                                                     // 184..187
    ar.list("ladder", s.ladder, kMinLadderStepBytes,
            [](auto &a, auto &step) { visitLadderStep(a, step); }); // 188, 189
    ar.list("clients", s.clients, kMinClientCardBytes,
            [](auto &a, auto &card) { visitClientCard(a, card); }); // 190, 191
    ar.list("administrators", s.administrators, kMinAdministratorBytes,
            [](auto &a, auto &adm) { visitAdministrator(a, adm); }); // 192, 193
}

#undef KIOSK_FLAG
#undef KIOSK_BYTE
#undef KIOSK_INT
#undef KIOSK_DBL
#undef KIOSK_TEXT

} // namespace settingsfile
