/*
 * Turns a Snapshot into lines of tab-separated fields and reads such text back. WriteSnapshotText
 * puts a header with the format version first, then a tagged line for each folder, root and item.
 * ReadSnapshotText checks that header, splits each later line at its tabs and hands the fields to
 * ReadLine, which picks the target by the tag. Names are escaped on the way out, so a tab or line
 * break within them cannot be taken for a separator. Writer and reader must stay in step on tags,
 * field order and value forms.
 */
#include <cstdio>
#include <cstdlib>

#include "tools/cleanscript/Snapshot.h"
#include "tools/cleanscript/SnapshotDiff.h"

namespace ovrin::cleanscript {

namespace {

constexpr char kMagic[] = "OvrinSnapshot";
constexpr char kHex[] = "0123456789ABCDEF";

// Every byte a line or field could be cut at, and '%' itself, as %XX.
void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A tab becomes %09 and "50%" becomes "50%25"; bytes from 0x80 up pass unchanged. The test
        // runs on the unsigned byte, since a negative char would count as below 0x20 and give a
        // wrong index into kHex.
        if (byte < 0x20 || byte == 0x7F || c == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(const std::string& field, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        // Both digits must be there: "%4" has size 2 and is refused at i = 0, while "%41" has size
        // 3 and gives "A". After a refusal the output holds what was decoded up to that point.
        if (i + 2 >= field.size()) return false;
        const int high = HexDigit(field[i + 1]);
        const int low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

void AppendHexBytes(std::string& out, const std::string& bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    }
}

bool ReadHexBytes(const std::string& field, std::string& bytes) {
    // Two digits make a byte, so an odd count means a damaged field. An empty field is fine and
    // gives empty data, which is how a value without data reads back.
    if (field.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < field.size(); i += 2) {
        const int high = HexDigit(field[i]);
        const int low = HexDigit(field[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
    }
    return true;
}

void AppendNumber(std::string& out, std::uint64_t number, int hexDigits) {
    // Room for the longest result: 20 decimal digits of a 64-bit number and the closing NUL. With
    // hexDigits above zero the number is padded with zeros to that width, so 31 at width 8 is
    // written 0000001F.
    char buffer[24];
    if (hexDigits > 0) {
        std::snprintf(buffer, sizeof buffer, "%0*llX", hexDigits, static_cast<unsigned long long>(number));
    } else {
        std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(number));
    }
    out += buffer;
}

bool ReadNumber(const std::string& field, int base, std::uint64_t& number) {
    if (field.empty()) return false;
    char* end = nullptr;
    number = std::strtoull(field.c_str(), &end, base);
    // The whole field must have been used, so "12x" is refused. The signs are checked apart
    // because strtoull accepts them and would turn "-1" into the largest 64-bit number.
    return end == field.c_str() + field.size() && field[0] != '-' && field[0] != '+';
}

// Value types written by name, their data in a readable form; every other
// type, and data that does not have its type's usual form, as a number and
// hexadecimal bytes.
enum : std::uint32_t { kSz = 1, kExpandSz = 2, kBinary = 3, kDword = 4, kMultiSz = 7 };

struct TypeName {
    std::uint32_t type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {kSz, "SZ"}, {kExpandSz, "EXPAND_SZ"}, {kBinary, "BINARY"}, {kDword, "DWORD"}, {kMultiSz, "MULTI_SZ"},
};

const char* NameOfType(std::uint32_t type) {
    for (const TypeName& row : kTypeNames) {
        if (row.type == type) return row.name;
    }
    return nullptr;
}

bool TypeOfName(const std::string& name, std::uint32_t& type) {
    for (const TypeName& row : kTypeNames) {
        // Names are tried first, then a plain decimal number. Both "MULTI_SZ" and "7" therefore
        // give type 7, and ReadValueData looks at the field again to learn which form the data
        // has.
        if (name == row.name) {
            type = row.type;
            return true;
        }
    }
    std::uint64_t number = 0;
    if (!ReadNumber(name, 10, number) || number > 0xFFFFFFFFu) return false;
    type = static_cast<std::uint32_t>(number);
    return true;
}

std::string JoinMultiString(const std::vector<std::string>& entries) {
    std::string data;
    // Each entry gets its own NUL and the list one more: "a" and "b" give the five bytes a, NUL,
    // b, NUL, NUL. No entries give a single NUL.
    for (const std::string& entry : entries) data += entry + '\0';
    return data + '\0';
}

// Type and data fields; the readable form only where it gives back the very
// same bytes.
void AppendValueData(std::string& out, const ValueItem& value) {
    std::vector<std::string> entries;
    const std::string& data = value.data;
    // The closing NUL is dropped here and put back by ReadValueData. A string stored without it,
    // or with no data at all, falls through to the number form, where its exact bytes are kept. A
    // NUL further inside is escaped as %00.
    if ((value.type == kSz || value.type == kExpandSz) && !data.empty() && data.back() == '\0') {
        out += NameOfType(value.type);
        out += '\t';
        AppendEscaped(out, data.substr(0, data.size() - 1));
        return;
    }
    if (value.type == kDword && data.size() == 4) {
        std::uint32_t number = 0;
        // The lowest byte is stored first, so the loop runs from the last byte down: the bytes 01
        // 02 00 00 give 00000201.
        for (int i = 3; i >= 0; --i) number = number * 256 + static_cast<unsigned char>(data[i]);
        out += "DWORD\t";
        AppendNumber(out, number, 8);
        return;
    }
    // Splitting alone is not proof enough: "a" with one NUL splits well, but joining gives two
    // NULs, and the missing one could not be told from the text. Such data goes out as hexadecimal
    // bytes instead.
    if (value.type == kMultiSz && SplitMultiString(data, entries) && JoinMultiString(entries) == data) {
        out += "MULTI_SZ";
        for (const std::string& entry : entries) {
            out += '\t';
            AppendEscaped(out, entry);
        }
        return;
    }
    // BINARY is the one name followed by hexadecimal bytes. The other types reaching this point
    // are written as numbers, named ones with unusual data included, which tells the reader not to
    // expect the readable form.
    if (value.type == kBinary) {
        out += "BINARY\t";
    } else {
        AppendNumber(out, value.type, 0);
        out += '\t';
    }
    AppendHexBytes(out, data);
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // Empty fields are kept, so a line with n tabs gives n + 1 fields. Even an empty line
        // gives one, which lets callers look at the first field without a check.
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool ReadValueData(const std::vector<std::string>& fields, ValueItem& value) {
    if (fields.size() < 4 || !TypeOfName(fields[3], value.type)) return false;
    // True only if the type was written by name. The name selects the readable form and the number
    // selects hexadecimal bytes, so "SZ" and "1" lead to different parsing of the data for the
    // same type.
    const bool named = NameOfType(value.type) != nullptr && fields[3] == NameOfType(value.type);
    if (named && value.type == kMultiSz) {
        std::vector<std::string> entries;
        for (std::size_t i = 4; i < fields.size(); ++i) {
            std::string entry;
            // An empty entry is refused because its lone NUL would end the list early once joined.
            // A line with no entry fields at all is valid and stands for the empty list.
            if (!Unescape(fields[i], entry) || entry.empty()) return false;
            entries.push_back(entry);
        }
        value.data = JoinMultiString(entries);
        return true;
    }
    if (fields.size() != 5) return false;
    if (named && (value.type == kSz || value.type == kExpandSz)) {
        if (!Unescape(fields[4], value.data)) return false;
        value.data += '\0';
        return true;
    }
    if (named && value.type == kDword) {
        std::uint64_t number = 0;
        // Exactly eight digits, as the writer pads them, which also keeps the number within 32
        // bits. The loop below takes the lowest byte first, so 00000201 becomes 01 02 00 00.
        if (fields[4].size() != 8 || !ReadNumber(fields[4], 16, number)) return false;
        value.data.clear();
        for (int i = 0; i < 4; ++i) value.data += static_cast<char>((number >> (8 * i)) & 0xFF);
        return true;
    }
    return ReadHexBytes(fields[4], value.data);
}

// Ties a line tag to the Snapshot member it fills. Writer and reader go through the same table, so
// a folder added as a row is handled on both sides.
struct FolderTag {
    const char* tag;
    std::string Snapshot::*field;
};
const FolderTag kFolderTags[] = {
    {"W", &Snapshot::windowsFolder},      {"C", &Snapshot::programsFolder},
    {"U", &Snapshot::userProgramsFolder}, {"P", &Snapshot::programFilesFolder},
    {"M", &Snapshot::commonFilesFolder},  {"I", &Snapshot::installFolder},
};

const char* FileTag(FileKind kind) {
    return kind == FileKind::Folder ? "D" : kind == FileKind::File ? "F" : "L";
}

bool ReadFileLine(const std::vector<std::string>& fields, FileKind kind, FileItem& item) {
    // Tag, attributes, time and path make four fields; a file has its size before the path as a
    // fifth. The path is last in both layouts, which is why it is taken from the back.
    const std::size_t count = kind == FileKind::File ? 5 : 4;
    if (fields.size() != count) return false;
    std::uint64_t attributes = 0;
    item.kind = kind;
    if (!ReadNumber(fields[1], 16, attributes) || attributes > 0xFFFFFFFFu) return false;
    item.attributes = static_cast<std::uint32_t>(attributes);
    if (!ReadNumber(fields[2], 16, item.writeTime)) return false;
    if (kind == FileKind::File && !ReadNumber(fields[3], 10, item.size)) return false;
    return Unescape(fields.back(), item.path) && !item.path.empty();
}

// Takes in one line after the header; false means an unknown tag, a wrong number of fields or a
// field that does not parse. Field counts are tested before any field past the first is used. Tags
// are compared whole, so "P" for a folder and "PF" for a protected folder do not clash.
bool ReadLine(const std::vector<std::string>& fields, Snapshot& snapshot) {
    const std::string& tag = fields[0];
    std::string text;
    for (const FolderTag& row : kFolderTags) {
        if (tag == row.tag) return fields.size() == 2 && Unescape(fields[1], snapshot.*row.field);
    }
    if (tag == "AK") {
        CandidateSource source;
        std::uint64_t cut = 0;
        if (fields.size() != 4 || !Unescape(fields[1], source.key) || !Unescape(fields[2], source.value) ||
            !ReadNumber(fields[3], 10, cut) || cut > 16) {
            return false;
        }
        source.cut = static_cast<int>(cut);
        snapshot.candidateSources.push_back(source);
        return true;
    }
    if (tag == "A" || tag == "PF" || tag == "RF" || tag == "RK" || tag == "RX" || tag == "X" || tag == "K" || tag == "KL") {
        if (fields.size() != 2 || !Unescape(fields[1], text)) return false;
        if (tag == "A") snapshot.installFolderCandidates.push_back(text);
        if (tag == "PF") snapshot.protectedFolders.push_back(text);
        if (tag == "RF") snapshot.fileRoots.push_back(text);
        if (tag == "RK") snapshot.keyRoots.push_back(text);
        if (tag == "RX") snapshot.keysSeenElsewhere.push_back(text);
        if (tag == "X") snapshot.unread.push_back(text);
        // Only K and KL reach this point with that first letter, and both are keys; KL marks a
        // registry link.
        if (tag[0] == 'K') snapshot.keys.push_back(KeyItem{text, tag == "KL"});
        return true;
    }
    if (tag == "D" || tag == "F" || tag == "L") {
        FileItem item;
        const FileKind kind = tag == "D" ? FileKind::Folder : tag == "F" ? FileKind::File : FileKind::Link;
        if (!ReadFileLine(fields, kind, item)) return false;
        snapshot.files.push_back(item);
        return true;
    }
    if (tag == "V") {
        ValueItem value;
        if (fields.size() < 4 || !Unescape(fields[1], value.key) || !Unescape(fields[2], value.name)) return false;
        if (!ReadValueData(fields, value)) return false;
        snapshot.values.push_back(value);
        return true;
    }
    return false;
}

// Room for every item at once: a vector that grows by doubling would hold
// up to twice what the snapshot needs.
void ReserveItems(const std::string& text, Snapshot& snapshot) {
    std::size_t files = 0, keys = 0, values = 0;
    for (std::size_t start = 0; start < text.size();) {
        const char tag = text[start];
        // The first letter is enough to count by: D, F and L begin only file item tags, K covers K
        // and KL, and V stands alone. The counts just set capacity, so a malformed line costs some
        // room but does not alter what is read.
        files += tag == 'D' || tag == 'F' || tag == 'L';
        keys += tag == 'K';
        values += tag == 'V';
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    snapshot.files.reserve(files);
    snapshot.keys.reserve(keys);
    snapshot.values.reserve(values);
}

}  // namespace

bool SplitMultiString(const std::string& data, std::vector<std::string>& entries) {
    entries.clear();
    std::size_t start = 0;
    while (start < data.size()) {
        const std::size_t end = data.find('\0', start);
        if (end == std::string::npos) return false;
        // An empty entry closes the list, and what follows it is not looked at. AppendValueData
        // joins the entries again and compares, so such trailing bytes are not lost from a
        // snapshot.
        if (end == start) return true;
        entries.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    // Reached when the data ends right after an entry's NUL, without the closing one. That is
    // accepted, but empty data is not a list.
    return !data.empty();
}

std::string DescribeValueData(const ValueItem& value) {
    std::string text;
    AppendValueData(text, value);
    // Tabs inside the value's own text are already escaped as %09, so the ones replaced here are
    // only the separators between fields.
    for (char& c : text) {
        if (c == '\t') c = ' ';
    }
    return text;
}

// Items are written in the order the snapshot holds them. Attributes and times have a fixed width
// of 8 and 16 digits.
std::string WriteSnapshotText(const Snapshot& snapshot) {
    std::string out = std::string(kMagic) + '\t';
    AppendNumber(out, kSnapshotVersion, 0);
    out += '\n';
    const auto line = [&out](const char* tag, const std::string& text) {
        out += tag;
        out += '\t';
        AppendEscaped(out, text);
        out += '\n';
    };
    for (const FolderTag& row : kFolderTags) line(row.tag, snapshot.*row.field);
    for (const std::string& folder : snapshot.installFolderCandidates) line("A", folder);
    for (const CandidateSource& source : snapshot.candidateSources) {
        out += "AK\t";
        AppendEscaped(out, source.key);
        out += '\t';
        AppendEscaped(out, source.value);
        out += '\t';
        AppendNumber(out, static_cast<std::uint64_t>(source.cut), 0);
        out += '\n';
    }
    for (const std::string& folder : snapshot.protectedFolders) line("PF", folder);
    for (const std::string& root : snapshot.fileRoots) line("RF", root);
    for (const std::string& root : snapshot.keyRoots) line("RK", root);
    for (const std::string& key : snapshot.keysSeenElsewhere) line("RX", key);
    for (const std::string& path : snapshot.unread) line("X", path);
    for (const FileItem& item : snapshot.files) {
        out += FileTag(item.kind);
        out += '\t';
        AppendNumber(out, item.attributes, 8);
        out += '\t';
        AppendNumber(out, item.writeTime, 16);
        out += '\t';
        if (item.kind == FileKind::File) {
            AppendNumber(out, item.size, 0);
            out += '\t';
        }
        AppendEscaped(out, item.path);
        out += '\n';
    }
    for (const KeyItem& key : snapshot.keys) line(key.link ? "KL" : "K", key.path);
    for (const ValueItem& value : snapshot.values) {
        out += "V\t";
        AppendEscaped(out, value.key);
        out += '\t';
        AppendEscaped(out, value.name);
        out += '\t';
        AppendValueData(out, value);
        out += '\n';
    }
    return out;
}

// Replaces the whole snapshot and stops at the first bad line. On failure the error is set and the
// snapshot may hold the items of the lines before, so callers must go by the result.
bool ReadSnapshotText(const std::string& text, Snapshot& snapshot, std::string& error) {
    snapshot = Snapshot{};
    ReserveItems(text, snapshot);
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Text saved with CR LF line ends is accepted too. No data is lost by this, as a carriage
        // return within a name is written as %0D.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        ++lineNumber;
        const std::vector<std::string> fields = SplitTabs(line);
        if (lineNumber == 1) {
            if (fields.size() != 2 || fields[0] != kMagic) {
                error = "not a snapshot (its first line is not \"OvrinSnapshot<tab>VERSION\")";
                return false;
            }
            std::uint64_t version = 0;
            if (!ReadNumber(fields[1], 10, version) || version < kOldestSnapshotVersion || version > kSnapshotVersion) {
                error = "snapshot version " + fields[1] + " is not one this cleanscript reads (it reads " +
                        std::to_string(kOldestSnapshotVersion) + " to " + std::to_string(kSnapshotVersion) + ")";
                return false;
            }
            continue;
        }
        // Blank lines and lines starting with # are skipped, but only after the header: the first
        // line of the text must be the header itself.
        if (line.empty() || line[0] == '#') continue;
        if (!ReadLine(fields, snapshot)) {
            error = "line " + std::to_string(lineNumber) + " is not a snapshot line";
            return false;
        }
    }
    if (lineNumber == 0) {
        error = "not a snapshot (the file is empty)";
        return false;
    }
    return true;
}

}  // namespace ovrin::cleanscript
