/*
 * Cuts the running module's path down to a title: first the folders, then the last extension, so
 * C:\Tools\a.b.exe gives a.b.
 */
#include "framework/ApplicationTitle.h"

#include <windows.h>

namespace ovrin {

std::string ApplicationTitle() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name = path;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace ovrin
