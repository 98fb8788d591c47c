// The real thing: the decoded text goes through a temporary file that is
// read back with fopen(..., "r"), as the tool's loader reads it.
#include <windows.h>

#include <cstdio>

#include "tools/cleanscript/TextModeView.h"

namespace ovrin::cleanscript {

namespace {

std::string TempFileName() {
    char folder[MAX_PATH] = {};
    DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) lstrcpyA(folder, ".");
    char path[MAX_PATH] = {};
    if (GetTempFileNameA(folder, "ocs", 0, path) == 0) return std::string();
    return path;
}

}  // namespace

std::string TextModeView(const std::string& decoded) {
    const std::string path = TempFileName();
    std::string view;
    if (path.empty()) return view;
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(decoded.data(), 1, decoded.size(), out);
        std::fclose(out);
        if (std::FILE* in = std::fopen(path.c_str(), "r")) {
            char buffer[16 * 1024];
            std::size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) view.append(buffer, got);
            std::fclose(in);
        }
    }
    DeleteFileA(path.c_str());
    return view;
}

}  // namespace ovrin::cleanscript
