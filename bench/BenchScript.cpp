#include "bench/BenchScript.h"

#include <windows.h>

#include <cstdio>

#include "actions/MachineActions.h"

namespace ovrin_bench {

const char kBaseSection[] = "-Bench Base\nGETVERSION \"C:\\OVRIN-BENCH-NONE.EXE\"\n";

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

std::unique_ptr<ovrin::CleanupScript> ParseScriptText(const std::string& text) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "ovrin-bench-script.txt";
    if (!WriteTextFile(path, text)) return nullptr;
    auto script = std::make_unique<ovrin::CleanupScript>(ovrin::MachineActions());
    if (std::FILE* stream = std::fopen(path.c_str(), "r")) {
        script->ParseStream(stream);
        std::fclose(stream);
    }
    DeleteFileA(path.c_str());
    return script;
}

}  // namespace ovrin_bench
