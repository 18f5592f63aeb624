#pragma once

#include "app/Hall.h"
#include "cashdesk/OrderSettings.h"
#include "core/Settings.h"

#include <QSize>
#include <memory>

/// The hall of the crash tests of a paid play: payment before the play, in cash through
/// the payment dialog, no paper receipt, the history kept in Istr.v17.
inline std::unique_ptr<Hall> openPaidPlayHall(const QString &folder, ProgramClock &clock, EventLog &log,
                                              Prompter &prompter, OrderQuestions &questions)
{
    auto hall = std::make_unique<Hall>(HallEnvironment{folder, QSize(1280, 1024)}, clock, log, prompter,
                                       questions, Hall::Services{});
    hall->loadSettings();
    SettingsData &s = hall->settings();
    s.paymentMoment = uint8_t(OrderSettings::PaymentMoment::BeforePlay);
    s.CheckBox_IspSposOpl = true;
    s.SpinEdit_KolCopChek = 0;
    s.CheckBox_IstorZakz = true;
    hall->connectDatabase();
    hall->loadCatalogueAndHistory();
    hall->settingsApplied({});
    return hall;
}
