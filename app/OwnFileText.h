// Why a file the tool writes for itself (the log, the undo file) was
// refused, in the user's language, for the box that names it.
#pragma once

#include <windows.h>

#include <string>

#include "actions/OwnFile.h"

namespace ovrin {

std::string OwnFileRefusalText(OwnFileRefusal refusal, DWORD error);

}  // namespace ovrin
