/*
 * Creates a script bound to the machine's actions, loads its file and returns it.
 */
#include "app/MachineScript.h"

#include "actions/MachineActions.h"

namespace ovrin {

CleanupScript LoadMachineScript() {
    CleanupScript script(MachineActions());
    script.LoadScriptFile();
    return script;
}

}  // namespace ovrin
