// Run-time class information: a class can be asked for its name, but
// nothing is ever created by name.
#pragma once

namespace ovrin {

struct RuntimeClass {
    const char* className;
};

}  // namespace ovrin
