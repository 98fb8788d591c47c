// Arbitrary values through the undo file's text: whatever a value holds,
// its lines, after the head and its key, read back as regedit reads them
// give the same name, type and bytes, and no folded line is longer than
// regedit's width. Input: byte 0 the type, byte 1 the name's length, then
// the name and the data.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/Regedit4Text.h"
#include "tests/native/Regedit4Reader.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    ovrin::regedit4::Value value;
    value.type = data[0] % 12;
    const std::size_t nameLength = data[1] < size - 2 ? data[1] : size - 2;
    value.name.assign(reinterpret_cast<const char*>(data + 2), nameLength);
    value.data.assign(data + 2 + nameLength, data + size);
    // The writer is never handed a name that does not fit (UndoRecord.cpp).
    if (!value.name.empty() && !ovrin::regedit4::KeyNameFits(value.name)) return 0;
    const std::string text = ovrin::regedit4::FileHead() + ovrin::regedit4::KeyBlock("HKEY_LOCAL_MACHINE\\K", {value});
    const ovrin::test::Regedit4File file = ovrin::test::ReadRegedit4(text);
    if (!file.ok) Fail(file.error.c_str(), text);
    if (file.values.size() != 1) Fail("not one value", text);
    const ovrin::regedit4::Value& back = file.values[0].value;
    if (back.name != value.name || back.type != value.type || back.data != value.data) Fail("another value", text);
    const std::string lines = ovrin::regedit4::ValueLines(value);
    std::size_t start = lines.find("\r\n") + 2;  // the first line holds the name, of any length
    while (start < lines.size()) {
        const std::size_t end = lines.find("\r\n", start);
        if (end - start > 80) Fail("a folded line wider than 80", text);
        start = end + 2;
    }
    return 0;
}
