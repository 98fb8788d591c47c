// Case 4, start-up probing: SECTIONS product sections of ten probe
// commands each (five registry, five file; half of them find their trace).
//   bench_probe make SECTIONS    the keys and folders the probes look for
//   bench_probe tool SECTIONS    every section in ProbeRegistry, then in
//                                ProbeFiles, timed (parsing is not)
//   bench_probe bare SECTIONS    one RegOpenKeyExA or FindFirstFileA per
//                                probe command on the same paths, timed
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/ProbePass.h"
#include "bench/BenchClock.h"
#include "bench/BenchScript.h"

using namespace ovrin_bench;

namespace {

// Make creates this folder, RunTool gives it to the script as its install folder and Expand puts
// it in place of "@A". All three must agree, or the file probes look where make put nothing.
const char kInstallFolder[] = "C:\\BENCH\\PROBE";
const char kKeyBase[] = "SOFTWARE\\OVRINBENCH\\PROBE";

enum class Probe { Key, Value, Folder, File };

// For the registry kinds `a` is passed on as it stands. For Folder and File `root` is null and `a`
// keeps its "@A" or "@W" until RunBare expands it; `b` is empty for Key and Folder.
struct ProbeCommand {
    Probe kind;
    HKEY root;      // registry probes
    std::string a;  // key path, or folder with placeholders
    std::string b;  // value or file name
};

// Four digits is a minimum width: 7 gives "P0007" and 12345 gives "P12345". The longest positive
// int still fits the 16 bytes. Make and SectionProbes both name sections through here, which is
// what lets the probes find their traces.
std::string Name(int section) {
    char name[16];
    std::snprintf(name, sizeof(name), "P%04d", section);
    return name;
}

// The ten commands of one section; the same table drives the script and
// the bare calls. Present: rows 1, 4, 6 and 9.
std::vector<ProbeCommand> SectionProbes(int section) {
    const std::string p = Name(section);
    const std::string key = std::string(kKeyBase) + "\\" + p;
    // Make writes under HKEY_CURRENT_USER and kInstallFolder, so the HKEY_LOCAL_MACHINE and "@W"
    // rows name places it does not fill. "INSTALLDIR" still matches the value made as
    // "InstallDir", since registry value names ignore case.
    return {
        {Probe::Key, HKEY_CURRENT_USER, key, ""},
        {Probe::Key, HKEY_CURRENT_USER, key + "\\MISSING", ""},
        {Probe::Key, HKEY_LOCAL_MACHINE, "SOFTWARE\\OVRINBENCH\\" + p, ""},
        {Probe::Value, HKEY_CURRENT_USER, key, "INSTALLDIR"},
        {Probe::Value, HKEY_CURRENT_USER, key + "\\MISSING", "INSTALLDIR"},
        {Probe::Folder, nullptr, "@A\\" + p, ""},
        {Probe::Folder, nullptr, "@A\\" + p + "\\MISSING", ""},
        {Probe::Folder, nullptr, "@W\\OVRINBENCH\\" + p, ""},
        {Probe::File, nullptr, "@A\\" + p, "APP.EXE"},
        {Probe::File, nullptr, "@A\\MISSING\\" + p, "APP.EXE"},
    };
}

const char* RootName(HKEY root) {
    return root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Placeholders go into the script unexpanded. Row 4 of section 1 becomes REGKILLVALUE
// HKEY_CURRENT_USER "SOFTWARE\OVRINBENCH\PROBE\P0001" "INSTALLDIR".
std::string CommandLine(const ProbeCommand& probe) {
    switch (probe.kind) {
    case Probe::Key: return std::string("REGKILLKEY ") + RootName(probe.root) + " \"" + probe.a + "\"\n";
    case Probe::Value:
        return std::string("REGKILLVALUE ") + RootName(probe.root) + " \"" + probe.a + "\" \"" + probe.b + "\"\n";
    case Probe::Folder: return "FILEKILLFOLDER \"" + probe.a + "\"\n";
    case Probe::File: return "FILEKILLFILE \"" + probe.a + "\" \"" + probe.b + "\"\n";
    }
    return "";
}

std::string WindowsFolder() {
    // Zero-filled, so a failed call yields an empty string instead of stray bytes.
    char buffer[MAX_PATH] = {};
    GetWindowsDirectoryA(buffer, MAX_PATH);
    return buffer;
}

// A placeholder counts just at the start of the text: "@A\P0001" becomes "C:\BENCH\PROBE\P0001".
// Text shorter than two characters compares unequal and comes back unchanged.
std::string Expand(std::string text) {
    if (text.compare(0, 2, "@A") == 0) return kInstallFolder + text.substr(2);
    if (text.compare(0, 2, "@W") == 0) return WindowsFolder() + text.substr(2);
    return text;
}

bool MakeFile(const std::string& path) {
    // CREATE_ALWAYS empties a file that is already there, so make can run again over an earlier
    // tree.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

int Make(int sections) {
    // CreateDirectoryA makes one level at a time, so parents come first. Its result is ignored
    // because the folder may exist already; a folder that is really missing shows up when MakeFile
    // fails inside it.
    CreateDirectoryA("C:\\BENCH", nullptr);
    CreateDirectoryA(kInstallFolder, nullptr);
    for (int s = 1; s <= sections; ++s) {
        const std::string folder = std::string(kInstallFolder) + "\\" + Name(s);
        CreateDirectoryA(folder.c_str(), nullptr);
        if (!MakeFile(folder + "\\APP.EXE") || !MakeFile(folder + "\\README.TXT")) return 1;
        HKEY key = nullptr;
        const std::string path = std::string(kKeyBase) + "\\" + Name(s);
        // Creates the missing parent keys too, and opens the key if an earlier run left it.
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS) {
            return 1;
        }
        const char text[] = "C:\\BENCH\\PROBE";
        // REG_SZ sizes count the ending zero byte: 2 for "7", and 15 for the 14 characters of
        // `text`.
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("7"), 2);
        RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
        RegCloseKey(key);
    }
    PrintResult(0, OwnPeakKib());
    return 0;
}

int RunTool(int sections) {
    std::string text = kBaseSection;
    for (int s = 1; s <= sections; ++s) {
        text += "-" + Name(s) + "\n";
        for (const ProbeCommand& probe : SectionProbes(s)) text += CommandLine(probe);
    }
    auto script = ParseScriptText(text);
    // kBaseSection supplies section 0, so the product sections are 1 to `sections` and the count
    // is one higher. A mismatch ends the run before anything is timed.
    if (!script || script->GetSectionCount() != sections + 1) return 2;
    script->windowsFolder = WindowsFolder();
    script->SetInstallFolder(kInstallFolder);
    Stopwatch watch;
    long long registryTraces = 0;
    for (int s = 1; s <= sections; ++s) registryTraces += script->RunSection(s, ovrin::ProbeRegistry);
    const std::int64_t registryUs = watch.ElapsedMicroseconds();
    long long fileTraces = 0;
    {
        // The inner scope ends the pass before the clock is read again, so both its construction
        // and its destruction count in files_us.
        const ovrin::ProbePass pass;  // as the tool's start-up makes one
        for (int s = 1; s <= sections; ++s) fileTraces += script->RunSection(s, ovrin::ProbeFiles);
    }
    // The watch runs on from the registry loop, so this is the total and files_us is the
    // difference: 900 then 2400 gives 1500.
    const std::int64_t us = watch.ElapsedMicroseconds();
    PrintResult(us, OwnPeakKib(),
                "registry_us=" + std::to_string(registryUs) + " files_us=" + std::to_string(us - registryUs) +
                    " registry_traces=" + std::to_string(registryTraces) +
                    " file_traces=" + std::to_string(fileTraces));
    return 0;
}

int RunBare(int sections) {
    std::vector<ProbeCommand> probes;
    for (int s = 1; s <= sections; ++s) {
        for (ProbeCommand& probe : SectionProbes(s)) {
            // The list is completed before the watch starts, which keeps string building out of
            // the timing. A File probe searches its whole folder and leaves `b` unused, just as a
            // Value probe below opens its key without asking for the value.
            if (probe.kind == Probe::Folder || probe.kind == Probe::File) probe.a = Expand(probe.a) + "\\*.*";
            probes.push_back(probe);
        }
    }
    Stopwatch watch;
    long long found = 0;
    // Two passes over one list, so that registry and file calls are timed apart, as in RunTool. On
    // what make creates, rows 1, 4, 6 and 9 succeed, so 3 sections give opened=12.
    for (const ProbeCommand& probe : probes) {
        if (probe.kind == Probe::Key || probe.kind == Probe::Value) {
            HKEY key = nullptr;
            if (RegOpenKeyExA(probe.root, probe.a.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
                RegCloseKey(key);
                ++found;
            }
        }
    }
    const std::int64_t registryUs = watch.ElapsedMicroseconds();
    for (const ProbeCommand& probe : probes) {
        if (probe.kind == Probe::Folder || probe.kind == Probe::File) {
            WIN32_FIND_DATAA data;
            HANDLE listing = FindFirstFileA(probe.a.c_str(), &data);
            if (listing != INVALID_HANDLE_VALUE) {
                FindClose(listing);
                ++found;
            }
        }
    }
    const std::int64_t us = watch.ElapsedMicroseconds();
    PrintResult(us, OwnPeakKib(),
                "registry_us=" + std::to_string(registryUs) + " files_us=" + std::to_string(us - registryUs) +
                    " opened=" + std::to_string(found));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    // atoi gives 0 for text that is not a number, so a bad count falls through to the usage line,
    // as a wrong number of arguments does.
    const int sections = argc == 3 ? std::atoi(argv[2]) : 0;
    if (sections > 0 && mode == "make") return Make(sections);
    if (sections > 0 && mode == "tool") return RunTool(sections);
    if (sections > 0 && mode == "bare") return RunBare(sections);
    std::fprintf(stderr, "usage: bench_probe make|tool|bare SECTIONS\n");
    return 2;
}
