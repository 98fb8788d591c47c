// The application's title: the caption of every message box.
#pragma once

#include <string>

namespace ovrin {

// The process's executable file name without its extension.
std::string ApplicationTitle();

}  // namespace ovrin
