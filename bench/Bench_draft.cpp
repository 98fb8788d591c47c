// Case 7, memory in step with the input: `cleanscript draft` on generated
// snapshots, inside this process as the command runs it: both snapshots
// read, the section drafted, the snapshots let go, the section checked.
//   bench_draft make LINES NEW BEFORE AFTER   BEFORE a machine of LINES
//                                             items (folders of four files,
//                                             keys of three values), AFTER
//                                             the same machine with NEW
//                                             items of an installation
//   bench_draft tool BEFORE AFTER             the draft, timed; `bytes` is
//                                             the two files' size, `lines`
//                                             the section's
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/BenchClock.h"
#include "tools/cleanscript/DraftCheck.h"
#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/FileBytes.h"
#include "tools/cleanscript/Snapshot.h"

using namespace ovrin_bench;
using namespace ovrin::cleanscript;

namespace {

std::string Number(const char* format, unsigned long value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// `count` items below `top`: a folder, then four files in it, then a key
// with three values, each path and value as long as an installer's.
void AddItems(Snapshot& snapshot, const std::string& top, const std::string& key, unsigned long count) {
    for (unsigned long i = 0; snapshot.files.size() + snapshot.keys.size() + snapshot.values.size() < count; ++i) {
        const std::string folder = top + Number("\\Vendor%04lu", i / 10000) + Number("\\Product%02lu", (i / 100) % 100) +
                                   Number("\\Part%03lu", i % 100);
        snapshot.files.push_back(FileItem{FileKind::Folder, folder, 0x10, 0, 1});
        for (int f = 0; f < 4; ++f) {
            snapshot.files.push_back(FileItem{FileKind::File, folder + Number("\\component%02lu_library.dat", f), 0x20, 4096, 1});
        }
        const std::string path = key + Number("\\Vendor%04lu", i / 10000) + Number("\\Settings%05lu", i % 10000);
        snapshot.keys.push_back(KeyItem{path, false});
        for (int v = 0; v < 3; ++v) {
            snapshot.values.push_back(ValueItem{path, Number("Value%02lu", v), 1, folder + "\\component00_library.dat" + '\0'});
        }
    }
}

Snapshot Machine() {
    Snapshot snapshot;
    snapshot.windowsFolder = "C:\\WINDOWS";
    snapshot.programsFolder = "C:\\WINDOWS\\Start Menu\\Programs";
    snapshot.programFilesFolder = "C:\\Program Files";
    snapshot.fileRoots = {"C:\\WINDOWS", "C:\\Program Files"};
    snapshot.keyRoots = {"HKEY_LOCAL_MACHINE\\SOFTWARE", "HKEY_CURRENT_USER\\Software"};
    return snapshot;
}

int Make(unsigned long lines, unsigned long added, const std::string& beforeFile, const std::string& afterFile) {
    Snapshot before = Machine();
    AddItems(before, "C:\\Program Files", "HKEY_LOCAL_MACHINE\\SOFTWARE", lines);
    std::string error;
    if (!WriteFileBytes(beforeFile, WriteSnapshotText(before), error)) return 2;
    Snapshot installed = Machine();
    AddItems(installed, "C:\\Program Files\\Tavik Suite", "HKEY_CURRENT_USER\\Software\\Tavik Suite", added);
    Snapshot after = before;
    after.files.insert(after.files.end(), installed.files.begin(), installed.files.end());
    after.keys.insert(after.keys.end(), installed.keys.begin(), installed.keys.end());
    after.values.insert(after.values.end(), installed.values.begin(), installed.values.end());
    if (!WriteFileBytes(afterFile, WriteSnapshotText(after), error)) return 2;
    PrintResult(0, OwnPeakKib(), "made=1");
    return 0;
}

bool ReadSnapshot(const std::string& file, Snapshot& snapshot, std::size_t& bytes) {
    std::string text;
    std::string error;
    if (!ReadFileBytes(file, text, error)) return false;
    bytes += text.size();
    return ReadSnapshotText(text, snapshot, error);
}

int Tool(const std::string& beforeFile, const std::string& afterFile) {
    std::size_t bytes = 0;
    std::size_t lines = 0;
    bool read = false;
    return TimeInProcess(
        [&] {
            std::string section;
            {
                Snapshot before;
                Snapshot after;
                read = ReadSnapshot(beforeFile, before, bytes) && ReadSnapshot(afterFile, after, bytes);
                DraftOptions options;
                options.product = "Tavik";
                if (read) section = DraftUnchecked(before, after, options, FileReader());
            }
            section = PassCheck(std::move(section));
            for (const char c : section) lines += c == '\n';
        },
        [&] { return "bytes=" + std::to_string(read ? bytes : 0) + " lines=" + std::to_string(lines); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 6) return Make(std::stoul(argv[2]), std::stoul(argv[3]), argv[4], argv[5]);
    if (mode == "tool" && argc == 4) return Tool(argv[2], argv[3]);
    std::fprintf(stderr, "usage: bench_draft make LINES NEW BEFORE AFTER | tool BEFORE AFTER\n");
    return 2;
}
