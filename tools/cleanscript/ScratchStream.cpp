#include "tools/cleanscript/ScratchStream.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ovrin::cleanscript {

namespace {

std::FILE* OpenEmptyStream() {
#ifdef _WIN32
    // The C runtime's tmpfile() creates its file in the drive's root,
    // which ordinary users may not write to; the temporary folder works.
    char folder[MAX_PATH] = {};
    DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) lstrcpyA(folder, ".");
    char path[MAX_PATH] = {};
    if (GetTempFileNameA(folder, "ocs", 0, path) == 0) return nullptr;
    return std::fopen(path, "w+bD");  // D: deleted when closed
#else
    return std::tmpfile();
#endif
}

}  // namespace

std::FILE* OpenScratchStream(const std::string& text) {
    std::FILE* stream = OpenEmptyStream();
    if (stream == nullptr) return nullptr;
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        std::fclose(stream);
        return nullptr;
    }
    std::rewind(stream);
    return stream;
}

}  // namespace ovrin::cleanscript
