// Whether the run has an administrator's rights, for the head of the log:
// a run without them leaves what only an administrator may remove, and
// the log should say why before anyone reads the items that remain.
#pragma once

#include <string>

namespace ovrin {

// "yes", "no", "unknown (error N)" on the NT family, where the process's
// token is asked whether the Administrators group is enabled in it;
// "does not apply (95 family)" where every user may change everything.
std::string AdministratorRightsText();

}  // namespace ovrin
