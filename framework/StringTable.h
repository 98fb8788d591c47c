// Texts of the program's string table, in the language of the running
// thread: German where the thread's language is German, English otherwise.
#pragma once

#include <string>

namespace ovrin {

// The text of `id` in ANSI (system code page); empty when there is none.
// The language is chosen anew on every call.
std::string LoadResourceString(unsigned int id);

}  // namespace ovrin
