// Builds without the Windows API have no registry or install folder to look at.
#include "tools/cleanscript/Commands.h"
#include "tools/cleanscript/ExitCodes.h"

namespace ovrin::cleanscript {

int RunPlan(const std::string&, const std::string&, std::ostream&, std::ostream& err) {
    err << "cleanscript: plan looks at a Windows machine; run the Windows build (on Windows or Wine)\n";
    return kExitUsage;
}

}  // namespace ovrin::cleanscript
