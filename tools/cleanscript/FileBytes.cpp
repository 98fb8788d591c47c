/*
 * Reads and writes whole files through C stdio, returning false with a worded reason when a step
 * fails. Both functions save errno before they close the file, then let Reason build the message
 * from it.
 */
#include "tools/cleanscript/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ovrin::cleanscript {

namespace {

std::string Reason(const char* what, const std::string& path, int code) {
    return std::string("cannot ") + what + " '" + path + "': " + std::strerror(code);
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    // Cleared so that a code left by an earlier call is not reported; if it is still 0 after a
    // failure, EIO stands in.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = Reason("open", path, errno);
        return false;
    }
    bytes.clear();
    char buffer[64 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // A folder opens on some C runtimes and then fails on the first read.
    const bool failed = std::ferror(file) != 0;
    // Saved here because fclose may change errno.
    const int code = errno;
    std::fclose(file);
    if (failed) {
        error = Reason("read", path, code != 0 ? code : EIO);
        return false;
    }
    return true;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = Reason("create", path, errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int code = errno;
    // Closing flushes the buffer, so a full disk may show only now; a write counts only when both
    // steps succeed.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = Reason("write", path, code != 0 ? code : EIO);
        return false;
    }
    return true;
}

}  // namespace ovrin::cleanscript
