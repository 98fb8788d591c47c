// Case 6, cost in step with the work: a script of SECTIONS sections, each
// of two commands: one FILEKILLFILE on one folder of 2,000 files, for one
// of them in turn (its probe finds it; Execute deletes it at the first
// section that names it, and later ones find it gone, which under Wine
// costs about as much), and one REGKILLVALUE on one key, for a value it
// does not hold. `make` makes the folder's files afresh before each run.
//   bench_scale make              the folder's files and the key
//   bench_scale tool SECTIONS     the steps a run takes, each timed:
//                                 parse the script text, the registry probe
//                                 of every section, the file probes in one
//                                 probe pass as the start-up makes them,
//                                 and Execute of every section on a worker
//                                 thread that reports to the tool's own
//                                 progress window after each section, until
//                                 that window has ended; `end_us` is how long
//                                 the window took to end after the worker's
//                                 close message
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/ProbePass.h"
#include "app/CleaningMessages.h"
#include "app/ProgressBarDlg.h"
#include "bench/BenchClock.h"
#include "bench/BenchScript.h"

using namespace ovrin_bench;

namespace {

const char kFolder[] = "C:\\BENCH\\SCALE";
const char kKey[] = "SOFTWARE\\OVRINBENCH\\SCALE";
const int kFolderFiles = 2000;
const int kCommandsPerSection = 2;

int Make() {
    CreateDirectoryA("C:\\BENCH", nullptr);
    CreateDirectoryA(kFolder, nullptr);
    for (int f = 0; f < kFolderFiles; ++f) {
        char name[64];
        std::snprintf(name, sizeof(name), "%s\\File%04d.dat", kFolder, f);
        SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
        HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return 1;
        CloseHandle(file);
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return 1;
    }
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("7"), 2);
    RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\BENCH"), 9);
    RegCloseKey(key);
    PrintResult(0, OwnPeakKib());
    return 0;
}

std::string ScriptText(int sections) {
    std::string text = kBaseSection;
    text.reserve(text.size() + static_cast<std::size_t>(sections) * 120);
    char line[256];
    for (int s = 1; s <= sections; ++s) {
        std::snprintf(line, sizeof(line),
                      "-S%06d\nFILEKILLFILE \"%s\" \"File%04d.dat\"\nREGKILLVALUE HKEY_CURRENT_USER \"%s\" \"V%06d\"\n",
                      s, kFolder, s % kFolderFiles, kKey, s);
        text += line;
    }
    return text;
}

struct ExecuteRun {
    ovrin::CleanupScript* script;
    ovrin::ProgressBarDlg* dialog;
    Stopwatch* watch;
    std::int64_t closedUs = 0;  // when the worker posted the close message
};

// The cleaning worker's part that the window sees: each section, then its
// report; then the close message.
DWORD WINAPI ExecuteSections(LPVOID parameter) {
    ExecuteRun& run = *static_cast<ExecuteRun*>(parameter);
    HWND window = run.dialog->WaitForWindow();
    if (window == nullptr) return 1;
    const int count = run.script->GetSectionCount();
    for (int i = 1; i < count; ++i) {
        run.script->RunSection(i, ovrin::Execute);
        run.dialog->Report(window, i + 1, count);
    }
    run.closedUs = run.watch->ElapsedMicroseconds();
    PostMessageA(window, ovrin::WM_CLEANUP_PROGRESS, 2, 1);
    return 0;
}

int RunTool(int sections) {
    InitCommonControls();
    const std::string text = ScriptText(sections);
    Stopwatch watch;
    auto script = ParseScriptText(text);
    const std::int64_t parseUs = watch.ElapsedMicroseconds();
    if (!script || script->GetSectionCount() != sections + 1) return 2;

    watch.Restart();
    long long registryTraces = 0;
    for (int s = 1; s <= sections; ++s) registryTraces += script->RunSection(s, ovrin::ProbeRegistry);
    const std::int64_t registryUs = watch.ElapsedMicroseconds();

    watch.Restart();
    long long fileTraces = 0;
    {
        const ovrin::ProbePass pass;
        for (int s = 1; s <= sections; ++s) fileTraces += script->RunSection(s, ovrin::ProbeFiles);
    }
    const std::int64_t filesUs = watch.ElapsedMicroseconds();

    ovrin::ProgressBarDlg dialog;
    watch.Restart();
    ExecuteRun run{script.get(), &dialog, &watch};
    DWORD threadId = 0;
    HANDLE worker = CreateThread(nullptr, 0, ExecuteSections, &run, 0, &threadId);
    if (worker == nullptr) return 2;
    const ovrin::ProgressBarDlg::Ending ending = dialog.RunFor(worker);
    const std::int64_t executeUs = watch.ElapsedMicroseconds();
    CloseHandle(worker);
    if (ending != ovrin::ProgressBarDlg::kClosedByWorker) return 2;

    const std::int64_t total = parseUs + registryUs + filesUs + executeUs;
    PrintResult(total, OwnPeakKib(),
                "sections=" + std::to_string(sections) + " commands=" +
                    std::to_string(sections * kCommandsPerSection) + " parse_us=" + std::to_string(parseUs) +
                    " registry_us=" + std::to_string(registryUs) + " files_us=" + std::to_string(filesUs) +
                    " execute_us=" + std::to_string(executeUs) +
                    " end_us=" + std::to_string(executeUs - run.closedUs) +
                    " traces=" + std::to_string(registryTraces + fileTraces));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "make" && argc == 2) return Make();
    const int sections = argc == 3 ? std::atoi(argv[2]) : 0;
    if (mode == "tool" && sections > 0) return RunTool(sections);
    std::fprintf(stderr, "usage: bench_scale make | bench_scale tool SECTIONS\n");
    return 2;
}
