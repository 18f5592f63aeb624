#include "platform/KeyStore.h"
#include "platform/Lockdown.h"

namespace platform {

Lockdown::~Lockdown()
{
    undo();
}

void Lockdown::setTaskManagerPolicy(bool off)
{
    KeyStore().writeInteger(QLatin1String(kPolicyKey), QLatin1String(kTaskManagerValue),
                            off ? 1 : 0); // errors ignored
}

void Lockdown::apply(const Options &options)
{
    if (options.functionKeysOff) {
        // The screen-saver-running flag and fast task switching of the original system
        // have no counterpart here: the grabs below take their place.
        setTaskManagerPolicy(true);
        m_policySet = true;
        m_keys.start();
    }
    if (options.hideDocks)
        m_docks.hide();
}

void Lockdown::undo()
{
    m_keys.stop();
    if (m_policySet) {
        setTaskManagerPolicy(false);
        m_policySet = false;
    }
    m_docks.show();
}

} // namespace platform
