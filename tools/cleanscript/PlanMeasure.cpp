/*
 * Sizes up folders and registry keys as they stand now and words the totals for the reader.
 * MeasureFolder and MeasureKey first settle whether the target exists, then hand one tally to
 * AddFolder or AddKey, which pass it down the tree by reference. A folder that cannot be listed or
 * a key that cannot be opened adds nothing from inside it, so totals can fall short with no error
 * shown.
 */
#include "tools/cleanscript/PlanMeasure.h"

#include <vector>

#include "actions/FolderListing.h"
#include "actions/RegistryKey.h"
#include "actions/RootKeyHandle.h"
#include "script/CommandTable.h"

namespace ovrin::cleanscript {

namespace {

void AddFolder(const std::string& folder, FolderMeasure& m) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder + "\\*.*", entries)) return;
    for (const FolderEntry& entry : entries) {
        if (entry.IsDotEntry()) continue;
        const std::string path = folder + "\\" + entry.name;
        if (entry.IsFolder()) {
            ++m.folders;
            // A folder link is counted but not entered, so one that points back to a parent cannot
            // make the recursion endless.
            if (!entry.IsLink()) AddFolder(path, m);
        } else {
            ++m.files;
            unsigned long long bytes = 0;
            if (MeasureFile(path, bytes)) m.bytes += bytes;
            if (!entry.IsLink() && HeldOpenNow(path)) m.heldOpen.push_back(path);
        }
    }
}

void AddKey(HKEY root, const std::string& path, KeyMeasure& m) {
    RegistryKey key(root, path, KEY_READ);
    if (!key.IsOpen()) return;
    DWORD values = 0;
    if (RegQueryInfoKeyA(key.Handle(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
        m.values += values;
    }
    // Each subkey is counted before it is opened, so one that refuses reading still shows in the
    // count, without its values.
    for (const std::string& name : EnumSubkeyNames(key.Handle(), 256)) {
        ++m.subkeys;
        AddKey(root, path + "\\" + name, m);
    }
}

}  // namespace

std::string Plural(unsigned long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

FolderMeasure MeasureFolder(const std::string& folder) {
    FolderMeasure m;
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    // The failure value -1 has every bit set and would pass the directory test, so it is ruled out
    // first.
    m.exists = !folder.empty() && attributes != static_cast<DWORD>(-1) &&
               (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (m.exists) AddFolder(folder, m);
    return m;
}

// GetFileAttributesExA is missing on Windows 95, so the size comes from a
// listing of the one name; a wildcard would list other files, so none is taken.
bool MeasureFile(const std::string& path, unsigned long long& bytes) {
    if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    // Widened before the shift, as a 32-bit value cannot be shifted by 32; high 1 and low 0 give
    // 4294967296.
    bytes = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool HeldOpenNow(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    // Other failures, such as a missing file or denied access, do not count as held open.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

KeyMeasure MeasureKey(HKEY root, const std::string& path) {
    KeyMeasure m;
    if (root == nullptr) return m;
    RegistryKey key(root, path, KEY_READ);
    m.exists = key.IsOpen();
    if (m.exists) AddKey(root, path, m);
    return m;
}

std::string RootName(RootKey root) {
    const char* name = RootKeyName(root);
    return name != nullptr ? name : "(no root key)";
}

std::string Bytes(unsigned long long bytes) {
    std::string digits = std::to_string(bytes);
    // Works from the right, so positions still to come do not shift: 1234567 has 7 digits and gets
    // a comma at 4, then at 1, giving 1,234,567. With three digits or fewer the start is 0 or
    // below and none is added.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits + (bytes == 1 ? " byte" : " bytes");
}

std::string DescribeFolder(const FolderMeasure& m) {
    return Plural(m.files, "file", "files") + ", " + Plural(m.folders, "folder", "folders") + ", " +
           Bytes(m.bytes);
}

std::string DescribeKey(const KeyMeasure& m) {
    return Plural(m.subkeys, "subkey", "subkeys") + ", " + Plural(m.values, "value", "values");
}

}  // namespace ovrin::cleanscript
