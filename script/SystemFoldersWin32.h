// The folders the @W and @C placeholders stand for, as the loader learns
// them; empty when the system cannot say.
#pragma once

#include <string>

namespace ovrin {

std::string WindowsFolder();
std::string ProgramsFolder();  // the Start menu's programs folder
std::string UserProgramsFolder();  // the current user's own programs folder

}  // namespace ovrin
