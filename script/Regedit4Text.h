// The text of a registry file as regedit reads it back, in its first form
// ("REGEDIT4"): the one both the 95 family's regedit and the NT family's
// import. Used for the undo file (/undo FILE): blocks, each a key with
// the values it held, that regedit /s writes back in the order they stand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovrin::regedit4 {

// The registry's type numbers, as winnt.h gives them.
enum ValueType : std::uint32_t {
    kNone = 0,
    kText = 1,        // REG_SZ
    kExpandText = 2,  // REG_EXPAND_SZ
    kBinary = 3,      // REG_BINARY
    kNumber = 4,      // REG_DWORD
    kList = 7,        // REG_MULTI_SZ
};

struct Value {
    std::string name;  // empty: the key's unnamed default value
    std::uint32_t type = kNone;
    std::vector<std::uint8_t> data;
};

// The file's first line; a file begins with it once, however many blocks follow.
std::string FileHead();

// A name or text between quotes, with "\" and the quote escaped by "\".
std::string Quoted(const std::string& text);

// One value's line or lines: "name" or @ for the default value, then
// - a text that ends with its one zero byte, holding no other zero byte and
//   no line end, as a quoted text;
// - a 4-byte REG_DWORD as dword:xxxxxxxx;
// - anything else as hex: (REG_BINARY) or hex(N): with the type in hex,
//   the bytes as two-digit hex separated by commas, folded with "\" and
//   the next line indented by two blanks, as regedit folds them, so that
//   no line is longer than 80 characters unless the name alone is.
// Every line ends with CR LF.
std::string ValueLines(const Value& value);

// A key's block: a blank line, [full key name], its values' lines. A file
// cut after any whole block is a file regedit imports.
std::string KeyBlock(const std::string& keyName, const std::vector<Value>& values);

// Whether a key name can stand between the brackets as it is: regedit
// reads the name up to the last "]" of a line, so a name must hold no
// line end. Other characters need no escape.
bool KeyNameFits(const std::string& keyName);

}  // namespace ovrin::regedit4
