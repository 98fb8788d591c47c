/*
 * Turns folder trees and registry subtrees into sets of text lines, so that two states of a
 * machine can be compared by set lookup. The walkers only insert into the caller's set, so several
 * trees can share one. Registry data passes through HexBytes, which keeps binary data printable,
 * and Difference then picks the lines one set has and the other lacks. A folder or key that cannot
 * be opened adds nothing from below it and raises no error.
 */
#include "tests/wine/MachineSnapshot.h"

#include <cstdio>
#include <vector>

namespace ovrin::test {

namespace {

// Asks for each value twice, first for its data size and then for the data. A REG_DWORD `Count` of
// 1 under label `K` becomes `K=Count|4|01000000`.
void SnapshotValues(HKEY key, const std::string& label, Snapshot& out) {
    for (DWORD index = 0;; ++index) {
        char name[16384];
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        DWORD dataSize = 0;
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS) break;
        std::vector<BYTE> data(dataSize + 1);
        // The first call left the name's length here, so the buffer size must be set again.
        nameSize = sizeof name;
        DWORD got = dataSize;
        RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data.data(), &got);
        out.insert(label + "=" + name + "|" + std::to_string(type) + "|" +
                   HexBytes(std::string(reinterpret_cast<const char*>(data.data()), got)));
    }
}

}  // namespace

void SnapshotFiles(const std::string& folder, Snapshot& out) {
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        out.insert(path + "|" + (isFolder ? std::string("dir") : std::to_string(entry.nFileSizeLow)) + "|" +
                   std::to_string(entry.dwFileAttributes & 0x7));
        // A reparse point gets its line but is not entered, so a link cannot lead the walk out of
        // the tree or round in a circle.
        if (isFolder && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) SnapshotFiles(path, out);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}

namespace {

// Each key is opened below its parent's handle: opening every key by its
// whole path again made a snapshot of a hive take seconds.
void SnapshotKey(HKEY key, const std::string& label, Snapshot& out) {
    out.insert(label);
    SnapshotValues(key, label, out);
    char name[256];
    for (DWORD index = 0; RegEnumKeyA(key, index, name, sizeof name) == ERROR_SUCCESS; ++index) {
        HKEY subkey = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &subkey) != ERROR_SUCCESS) continue;
        SnapshotKey(subkey, label + "\\" + name, out);
        RegCloseKey(subkey);
    }
}

}  // namespace

void SnapshotRegistry(HKEY root, const std::string& path, const std::string& label, Snapshot& out) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    SnapshotKey(key, label, out);
    RegCloseKey(key);
}

std::string HexBytes(const std::string& bytes) {
    std::string out;
    char digits[3];
    // Unsigned, because a negative char would widen: 0x80 would print as ffffff80 and be cut to
    // "ff".
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

// One-way: a changed value shows its old line in Difference(before, after) and its new one in
// Difference(after, before).
std::string Difference(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const std::string& line : a)
        if (!b.count(line)) out += "  " + line + "\n";
    return out;
}

}  // namespace ovrin::test
