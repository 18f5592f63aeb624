// The benchmarks' stand-ins for the operator: warnings go to the error output, every
// question is answered No, and the event log keeps nothing.
#pragma once

#include "core/EventLog.h"
#include "core/Prompter.h"

#include <cstdio>

struct SilentPrompter : Prompter
{
    void ShowWarning(const QString &t) override { std::fprintf(stderr, "warning: %s\n", qPrintable(t)); }
    bool AskYesNo(const QString &, Sound) override { return false; }
    void ClickSound() override {}
};

struct NoLog : EventLog
{
    void logEvent(int, int, int, const QString &) override {}
};
