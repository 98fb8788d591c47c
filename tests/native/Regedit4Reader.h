// A reader of REGEDIT4 text as regedit imports it, for the tests: the
// header line, [key] lines, "name"= or @= lines with a quoted text,
// dword: or hex[(N)]: with "\" continuation lines; blank lines between.
// Anything else is an error, so a test sees every line the writer makes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/Regedit4Text.h"

namespace ovrin::test {

struct ReadValue {
    std::string key;
    regedit4::Value value;
};

struct Regedit4File {
    bool ok = false;
    std::string error;
    std::vector<std::string> keys;    // in file order
    std::vector<ReadValue> values;    // in file order
};

namespace regedit4_reader {

inline bool Unquote(const std::string& line, std::size_t& at, std::string& out) {
    if (at >= line.size() || line[at] != '"') return false;
    for (++at; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c == '\\') {
            if (++at >= line.size()) return false;
            c = line[at];
            if (c != '\\' && c != '"') return false;
        }
        out += c;
    }
    return false;
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline bool HexBytes(const std::string& text, std::vector<std::uint8_t>& out) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (at + 2 > text.size()) return false;
        const int high = HexDigit(text[at]), low = HexDigit(text[at + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
        at += 2;
        if (at == text.size()) break;
        if (text[at] != ',' || at + 1 == text.size()) return false;
        ++at;
    }
    return true;
}

}  // namespace regedit4_reader

inline Regedit4File ReadRegedit4(const std::string& text) {
    using namespace regedit4_reader;
    Regedit4File file;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            file.error = "a line without CR LF at the end";
            return file;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (lines.empty() || lines[0] != "REGEDIT4") {
        file.error = "no REGEDIT4 head";
        return file;
    }
    std::string key;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty()) continue;
        if (line[0] == '[') {
            const std::size_t close = line.rfind(']');
            if (close != line.size() - 1 || close < 2) {
                file.error = "a bad key line: " + line;
                return file;
            }
            key = line.substr(1, close - 1);
            file.keys.push_back(key);
            continue;
        }
        if (key.empty()) {
            file.error = "a value before any key";
            return file;
        }
        ReadValue read;
        read.key = key;
        std::size_t at = 0;
        if (line[0] == '@') {
            at = 1;
        } else if (!Unquote(line, at, read.value.name) || read.value.name.empty()) {
            file.error = "a bad value name: " + line;
            return file;
        }
        if (at >= line.size() || line[at] != '=') {
            file.error = "no = after the name: " + line;
            return file;
        }
        std::string data = line.substr(at + 1);
        if (!data.empty() && data[0] == '"') {
            std::size_t quoteAt = 0;
            std::string textData;
            if (!Unquote(data, quoteAt, textData) || quoteAt != data.size()) {
                file.error = "a bad text: " + line;
                return file;
            }
            read.value.type = regedit4::kText;
            read.value.data.assign(textData.begin(), textData.end());
            read.value.data.push_back(0);
        } else if (data.compare(0, 6, "dword:") == 0) {
            if (data.size() != 14) {
                file.error = "a bad dword: " + line;
                return file;
            }
            const unsigned long number = std::strtoul(data.substr(6).c_str(), nullptr, 16);
            read.value.type = regedit4::kNumber;
            for (int b = 0; b < 4; ++b) read.value.data.push_back(static_cast<std::uint8_t>(number >> (8 * b)));
        } else if (data.compare(0, 3, "hex") == 0) {
            std::size_t colon = data.find(':');
            if (colon == std::string::npos) {
                file.error = "a bad hex: " + line;
                return file;
            }
            const std::string kind = data.substr(3, colon - 3);
            if (kind.empty()) {
                read.value.type = regedit4::kBinary;
            } else if (kind.size() > 2 && kind.front() == '(' && kind.back() == ')') {
                read.value.type = static_cast<std::uint32_t>(std::strtoul(kind.substr(1, kind.size() - 2).c_str(), nullptr, 16));
            } else {
                file.error = "a bad hex type: " + line;
                return file;
            }
            std::string bytes = data.substr(colon + 1);
            while (!bytes.empty() && bytes.back() == '\\') {
                bytes.pop_back();
                if (++i >= lines.size() || lines[i].compare(0, 2, "  ") != 0) {
                    file.error = "a continuation without its line: " + line;
                    return file;
                }
                bytes += lines[i].substr(2);
            }
            if (!HexBytes(bytes, read.value.data)) {
                file.error = "bad hex bytes: " + line;
                return file;
            }
        } else {
            file.error = "data of no kind known: " + line;
            return file;
        }
        file.values.push_back(read);
    }
    file.ok = true;
    return file;
}

}  // namespace ovrin::test
