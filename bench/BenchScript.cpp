/*
 * Turns script text into a parsed script for the benchmarks and writes text to files.
 */
#include "bench/BenchScript.h"

#include <windows.h>

#include <cstdio>

#include "actions/MachineActions.h"

namespace ovrin_bench {

const char kBaseSection[] = "-Bench Base\nGETVERSION \"C:\\OVRIN-BENCH-NONE.EXE\"\n";

bool WriteTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as given, without turning \n into \r\n.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes buffered bytes, so a write error may show only here; fclose stands first so
    // that the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}

std::unique_ptr<ovrin::CleanupScript> ParseScriptText(const std::string& text) {
    auto script = std::make_unique<ovrin::CleanupScript>(ovrin::MachineActions());
    script->ParseText(text);
    return script;
}

}  // namespace ovrin_bench
