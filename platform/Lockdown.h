#pragma once

#include "platform/LockdownDocks.h"
#include "platform/LockdownKeys.h"

namespace platform {

/// The kiosk lockdown applied once at start and undone once at the end (also when the
/// program is stopped by a signal, as the owner is destroyed): the key grabs, the task
/// manager policy value and the hidden docks.
class Lockdown
{
public:
    // The key store value the desktop's task manager policy is read from.
    static constexpr char kPolicyKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    static constexpr char kTaskManagerValue[] = "DisableTaskMgr";

    struct Options
    {
        bool functionKeysOff = false; // the key grabs and the task manager policy
        bool hideDocks = false;
    };

    Lockdown() = default;
    ~Lockdown();
    Lockdown(const Lockdown &) = delete;
    Lockdown &operator=(const Lockdown &) = delete;

    void apply(const Options &options);
    void undo();
    // The docks come back (cash or settings mode entered from the action choice).
    void showDocks() { m_docks.show(); }
    bool keysActive() const { return m_keys.running(); }
    bool docksHidden() const { return m_docks.hidden(); }

private:
    void setTaskManagerPolicy(bool off);

    LockdownKeys m_keys;
    LockdownDocks m_docks;
    bool m_policySet = false;
};

} // namespace platform
