// Case 5, `cleanscript snapshot` on a prefix with the demo installed.
//   bench_snapshot tool PROGRAM OUT           PROGRAM (cleanscript.exe) snapshot OUT, the whole
//                                             process timed
//   bench_snapshot walk OUT                   the same walk and file inside this process
//   bench_snapshot platform SNAPSHOT FOLDER   one cmd run of dir /s /b over the snapshot's
//                                             folders and reg export of its key trees,
//                                             into FOLDER, the whole process timed
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/BenchClock.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/Snapshot.h"

using namespace ovrin_bench;
using namespace ovrin::cleanscript;

namespace {

bool ReadSnapshot(const std::string& file, Snapshot& snapshot) {
    std::string text;
    std::string error;
    return ReadFileBytes(file, text, error) && ReadSnapshotText(text, snapshot, error);
}

std::string ItemsField(const std::string& file) {
    Snapshot snapshot;
    if (!ReadSnapshot(file, snapshot)) return "items=0";
    return "items=" + std::to_string(snapshot.files.size() + snapshot.keys.size() + snapshot.values.size());
}

int RunTool(const std::string& program, const std::string& out) {
    return TimeChild("\"" + program + "\" snapshot \"" + out + "\"",
                     [&] { return ItemsField(out); });
}

int RunWalk(const std::string& out) {
    bool written = false;
    return TimeInProcess(
        [&] {
            Snapshot snapshot;
            std::string error;
            written = TakeSnapshot({}, snapshot, error) && WriteFileBytes(out, WriteSnapshotText(snapshot), error);
        },
        [&] { return written ? ItemsField(out) : std::string("items=0"); });
}

std::uint64_t FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

int RunPlatform(const std::string& snapshotFile, const std::string& folder) {
    Snapshot snapshot;
    if (!ReadSnapshot(snapshotFile, snapshot)) return 2;
    std::string command = "cmd.exe /c dir /s /b /a";
    for (const std::string& root : snapshot.fileRoots) command += " \"" + root + "\"";
    const std::string listing = folder + "\\dir.txt";
    command += " > \"" + listing + "\"";
    std::vector<std::string> exports;
    for (const std::string& root : snapshot.keyRoots) {
        exports.push_back(folder + "\\tree" + std::to_string(exports.size()) + ".reg");
        command += " & reg.exe export \"" + root + "\" \"" + exports.back() + "\" /y";
    }
    return TimeChild(command, [&] {
        std::uint64_t bytes = FileSize(listing);
        for (const std::string& file : exports) bytes += FileSize(file);
        return "bytes=" + std::to_string(bytes);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "tool" && argc == 4) return RunTool(argv[2], argv[3]);
    if (mode == "walk" && argc == 3) return RunWalk(argv[2]);
    if (mode == "platform" && argc == 4) return RunPlatform(argv[2], argv[3]);
    std::fprintf(stderr, "usage: bench_snapshot tool PROGRAM OUT | walk OUT | platform SNAPSHOT FOLDER\n");
    return 2;
}
