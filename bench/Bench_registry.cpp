// Case 2, registry tree removal under HKEY_CURRENT_USER.
//   bench_registry make PATH GROUPS KEYS   PATH\Gnn\Knnnn, two values in each key
//   bench_registry tool PATH               a REGKILLKEY section, RunSection timed
//   bench_registry reg PATH                reg delete HKCU\PATH /f, the whole process timed
//   bench_registry leaffirst PATH          a walk that first tries RegDeleteKeyA on each
//                                          key and lists subkeys only when that fails
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/BenchScript.h"

using namespace ovrin_bench;

namespace {

bool AddKey(const std::string& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const char text[] = "C:\\Program Files\\Ovrin\\Tavik";
    const DWORD number = 7;
    RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof(text));
    RegSetValueExA(key, "Version", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
    RegCloseKey(key);
    return true;
}

int Make(const std::string& path, int groups, int keysPerGroup) {
    Stopwatch watch;
    int made = 0;
    for (int g = 0; g < groups; ++g) {
        char group[16];
        std::snprintf(group, sizeof(group), "\\G%02d", g);
        if (!AddKey(path + group)) return 1;
        ++made;
        for (int k = 0; k < keysPerGroup; ++k) {
            char leaf[16];
            std::snprintf(leaf, sizeof(leaf), "\\K%04d", k);
            if (!AddKey(path + group + leaf)) return 1;
            ++made;
        }
    }
    PrintResult(watch.ElapsedMicroseconds(), OwnPeakKib(), "keys=" + std::to_string(made));
    return 0;
}

std::string GoneField(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "gone=1";
    RegCloseKey(key);
    return "gone=0";
}

int RunTool(const std::string& path) {
    auto script = ParseScriptText(std::string(kBaseSection) + "-Bench\nREGKILLKEY HKEY_CURRENT_USER \"" + path + "\"\n");
    if (!script || script->GetSectionCount() != 2) return 2;
    return TimeInProcess([&] { script->RunSection(1, ovrin::Execute); }, [&] { return GoneField(path); });
}

// The change under measurement: on the NT family RegDeleteKeyA removes a
// key without subkeys and fails on any other, so a leaf (most keys of a
// tree) costs one call instead of an open, a listing, a close and the
// delete. Windows 95's RegDeleteKeyA removes the whole subtree at once.
void DeleteLeafFirst(HKEY root, const std::string& path) {
    if (RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS) return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    std::vector<std::string> names;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.push_back(name);
    }
    RegCloseKey(key);
    for (const std::string& child : names) DeleteLeafFirst(root, path + "\\" + child);
    RegDeleteKeyA(root, path.c_str());
}

int RunLeafFirst(const std::string& path) {
    return TimeInProcess([&] { DeleteLeafFirst(HKEY_CURRENT_USER, path); }, [&] { return GoneField(path); });
}

int RunReg(const std::string& path) {
    return TimeChild("reg.exe delete \"HKCU\\" + path + "\" /f", [&] { return GoneField(path); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 5) return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "tool" && argc == 3) return RunTool(argv[2]);
    if (mode == "reg" && argc == 3) return RunReg(argv[2]);
    if (mode == "leaffirst" && argc == 3) return RunLeafFirst(argv[2]);
    std::fprintf(stderr, "usage: bench_registry make PATH GROUPS KEYS | tool|reg|leaffirst PATH\n");
    return 2;
}
