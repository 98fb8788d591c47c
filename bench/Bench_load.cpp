// Case 3, script loading. All modes work in FOLDER, which becomes the
// working directory, as the tool finds its script there.
//   bench_load make FOLDER BYTES   a scrambled OvrinCleanTool.cfg of at least BYTES
//   bench_load tool FOLDER         LoadMachineScript timed (the program's loading)
//   bench_load copy FOLDER         CopyFileA of the same file timed
//   bench_load phases FOLDER       the loader's steps timed one by one
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <vector>

#include "app/MachineScript.h"
#include "bench/BenchClock.h"
#include "bench/BenchScript.h"
#include "script/CleanupScript.h"
#include "script/ScriptCodec.h"
#include "script/SystemFoldersWin32.h"
#include "script/TranscodeScriptFile.h"

using namespace ovrin_bench;

namespace {

const char kPlainName[] = "plain-script.txt";
const char kCopyName[] = "copy-of-script.cfg";

// A script of the usual shape: product sections of file and registry
// commands with quoted paths, each line 40 to 90 bytes.
std::string MakeScriptText(std::size_t bytes) {
    std::string text = "# Benchmark script\n-SC_Ovrin Shared\nFILEKILLFOLDER \"@A\\Shared\"\n";
    char line[256];
    for (int product = 0; text.size() < bytes; ++product) {
        std::snprintf(line, sizeof(line), "\n-Product %05d\nGETVERSION \"@A\\P%05d\\App.exe\"\n", product, product);
        text += line;
        for (int i = 0; i < 4; ++i) {
            std::snprintf(line, sizeof(line),
                          "FILEKILLFOLDER \"@A\\P%05d\\Data%d\"\n"
                          "FILEKILLFILE \"@W\\System\" \"P%05d_%d.dll\"\n"
                          "REGKILLKEY HKEY_LOCAL_MACHINE \"SOFTWARE\\Ovrin\\P%05d\\Part%d\"\n"
                          "REGKILLVALUE HKEY_CURRENT_USER \"Software\\Ovrin\\P%05d\" \"Value%d\"\n",
                          product, i, product, i, product, i, product, i);
            text += line;
        }
        text += "SC \"SC_Ovrin Shared\"\n";
    }
    return text;
}

int Make(std::size_t bytes) {
    if (!WriteTextFile(kPlainName, MakeScriptText(bytes))) return 1;
    HANDLE source = CreateFileA(kPlainName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE target = CreateFileA(ovrin::kScriptFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (source == INVALID_HANDLE_VALUE || target == INVALID_HANDLE_VALUE) return 1;
    ovrin::TranscodeScriptFile(source, target, false);
    const DWORD size = GetFileSize(target, nullptr);
    CloseHandle(source);
    CloseHandle(target);
    DeleteFileA(kPlainName);
    PrintResult(0, OwnPeakKib(), "bytes=" + std::to_string(size));
    return 0;
}

int RunTool() {
    Stopwatch watch;
    const ovrin::CleanupScript script = ovrin::LoadMachineScript();
    const std::int64_t us = watch.ElapsedMicroseconds();
    PrintResult(us, OwnPeakKib(), "sections=" + std::to_string(script.GetSectionCount()));
    return 0;
}

int RunCopy() {
    Stopwatch watch;
    const BOOL copied = CopyFileA(ovrin::kScriptFileName, kCopyName, FALSE);
    const std::int64_t us = watch.ElapsedMicroseconds();
    DeleteFileA(kCopyName);
    PrintResult(us, OwnPeakKib(), copied ? "copied=1" : "copied=0");
    return 0;
}

// The folder lookups the loader makes once the text is parsed.
void LookUpFolders() {
    ovrin::WindowsFolder();
    ovrin::ProgramsFolder();
}

// The loader's work split into steps, each timed: read the whole file,
// decode it, parse the text, look up the folders. The loader itself does
// the first three chunk by chunk; their sum is what they cost.
int RunPhases() {
    Stopwatch watch;
    HANDLE source = CreateFileA(ovrin::kScriptFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<std::uint8_t> bytes(GetFileSize(source, nullptr));
    DWORD got = 0;
    if (!bytes.empty() && !ReadFile(source, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) got = 0;
    CloseHandle(source);
    bytes.resize(got);
    const std::int64_t readUs = watch.ElapsedMicroseconds();
    watch.Restart();
    ovrin::ScriptDecoder decoder;
    bytes.resize(decoder.Transform(bytes.data(), bytes.size(), bytes.data()));
    const std::int64_t decodeUs = watch.ElapsedMicroseconds();
    watch.Restart();
    auto script = ParseScriptText("");
    script->ParseText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::int64_t parseUs = watch.ElapsedMicroseconds();
    watch.Restart();
    LookUpFolders();
    const std::int64_t foldersUs = watch.ElapsedMicroseconds();
    PrintResult(readUs + decodeUs + parseUs + foldersUs, OwnPeakKib(),
                "read_us=" + std::to_string(readUs) + " decode_us=" + std::to_string(decodeUs) +
                    " parse_us=" + std::to_string(parseUs) + " folders_us=" + std::to_string(foldersUs));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (argc > 2 && !SetCurrentDirectoryA(argv[2])) return 2;
    if (mode == "make" && argc == 4) return Make(std::strtoul(argv[3], nullptr, 10));
    if (mode == "tool" && argc == 3) return RunTool();
    if (mode == "copy" && argc == 3) return RunCopy();
    if (mode == "phases" && argc == 3) return RunPhases();
    std::fprintf(stderr, "usage: bench_load make FOLDER BYTES | tool|copy|phases FOLDER\n");
    return 2;
}
