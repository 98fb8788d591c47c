#include "script/Regedit4Text.h"

#include <cstdio>

namespace ovrin::regedit4 {

namespace {

const char kLineEnd[] = "\r\n";
// regedit folds a hex line once it reaches this many characters, so
// that with the "\" it stays within 80.
const std::size_t kFoldAt = 77;

// A text the quoted form gives back byte for byte: regedit stores the
// text with one zero byte after it.
bool IsPlainText(const Value& value) {
    if (value.type != kText || value.data.empty() || value.data.back() != 0) return false;
    for (std::size_t i = 0; i + 1 < value.data.size(); ++i) {
        const std::uint8_t c = value.data[i];
        if (c == 0 || c == '\r' || c == '\n') return false;
    }
    return true;
}

std::string NamePart(const Value& value) { return (value.name.empty() ? std::string("@") : Quoted(value.name)) + "="; }

std::string HexDigits(unsigned number, int width) {
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%0*x", width, number);
    return digits;
}

}  // namespace

std::string FileHead() { return std::string("REGEDIT4") + kLineEnd; }

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string ValueLines(const Value& value) {
    const std::string name = NamePart(value);
    if (IsPlainText(value)) {
        return name + Quoted(std::string(value.data.begin(), value.data.end() - 1)) + kLineEnd;
    }
    if (value.type == kNumber && value.data.size() == 4) {
        const unsigned number = value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                                static_cast<unsigned>(value.data[3]) << 24;
        return name + "dword:" + HexDigits(number, 8) + kLineEnd;
    }
    const std::string kind = value.type == kBinary ? "hex:" : "hex(" + HexDigits(value.type, 1) + "):";
    std::string text;
    std::string line = name + kind;
    std::size_t length = line.size();
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        line += HexDigits(value.data[i], 2);
        if (i + 1 == value.data.size()) break;
        line += ',';
        length += 3;
        if (length >= kFoldAt) {
            text += line + "\\" + kLineEnd;
            line = "  ";
            length = 2;
        }
    }
    return text + line + kLineEnd;
}

std::string KeyBlock(const std::string& keyName, const std::vector<Value>& values) {
    std::string block = std::string(kLineEnd) + "[" + keyName + "]" + kLineEnd;
    for (const Value& value : values) block += ValueLines(value);
    return block;
}

bool KeyNameFits(const std::string& keyName) {
    return !keyName.empty() && keyName.find_first_of("\r\n") == std::string::npos;
}

}  // namespace ovrin::regedit4
