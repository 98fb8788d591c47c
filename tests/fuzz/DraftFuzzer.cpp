// Feeds arbitrary bytes, read as the snapshot AFTER of a machine whose
// snapshot BEFORE is fixed, through the snapshot reader and the draft, and
// checks that every drafted section reads as it should: only commands,
// headers, comments and empty lines, within the tool's line limit, and
// nothing check would report.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/cleanscript/DraftSection.h"
#include "tools/cleanscript/ScriptCheck.h"
#include "tools/cleanscript/Snapshot.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

const char kBefore[] =
    "OvrinSnapshot\t1\nW\tC:\\WINDOWS\nI\tC:\\Program Files\\Ovrin\nRF\tC:\\WINDOWS\nRF\tC:\\Program Files\n"
    "RK\tHKEY_LOCAL_MACHINE\\SOFTWARE\nRK\tHKEY_CLASSES_ROOT\nD\t00000010\t0\tC:\\WINDOWS\n"
    "D\t00000010\t0\tC:\\Program Files\nK\tHKEY_LOCAL_MACHINE\\SOFTWARE\nK\tHKEY_CLASSES_ROOT\n"
    "K\tHKEY_CLASSES_ROOT\\CLSID\nV\tHKEY_LOCAL_MACHINE\\SOFTWARE\tList\tMULTI_SZ\ta\n";

bool ReadFile(const std::string& path, std::string& bytes) {
    bytes = path;  // any bytes: the draft reads what it is given
    return true;
}

void CheckSection(const std::string& section) {
    std::size_t start = 0;
    while (start < section.size()) {
        const std::size_t end = section.find('\n', start);
        Require(end != std::string::npos);
        Require(end - start <= 1022);
        for (std::size_t i = start; i < end; ++i) Require(static_cast<unsigned char>(section[i]) >= 0x20 || section[i] == '\t');
        start = end + 1;
    }
    const ovrin::cleanscript::CheckResult check = ovrin::cleanscript::CheckScript("FILEKILLFOLDERE \"@A\\X\"\n" + section);
    Require(check.errors == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ovrin::cleanscript;
    Snapshot before, after;
    std::string error;
    Require(ReadSnapshotText(kBefore, before, error));
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ReadSnapshotText(text, after, error)) return 0;
    Snapshot again;
    Require(ReadSnapshotText(WriteSnapshotText(after), again, error));
    Require(WriteSnapshotText(again) == WriteSnapshotText(after));
    for (const char* shared : {"", "SC_Fuzz"}) {
        DraftOptions options;
        options.product = "Fuzz";
        options.shared = shared;
        options.keepNoise = true;
        CheckSection(DraftSection(before, after, options, ReadFile));
    }
    return 0;
}
