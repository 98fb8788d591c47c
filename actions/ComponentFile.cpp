#include "actions/ComponentFile.h"

#include <windows.h>

#include "script/PathRules.h"

namespace ovrin {

bool IsComponentFile(const std::string& file) {
    if (RefusePath(file) != PathRefusal::None) return false;
    const DWORD attributes = GetFileAttributesA(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace ovrin
