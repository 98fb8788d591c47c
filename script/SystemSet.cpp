#include "script/SystemSet.h"

#include <cstring>

#include "script/SystemSetData.h"

namespace ovrin {

namespace {

using systemset::Table;

// Reads one block's entries in order; `text` holds the entry read last.
class BlockReader {
public:
    BlockReader(const Table& table, unsigned block)
        : at_(table.bytes + table.blocks[block]),
          left_(block + 1 < table.blockCount ? table.blockSize : table.count - block * table.blockSize) {}

    bool Next() {
        if (left_ == 0) return false;
        --left_;
        const unsigned shared = static_cast<unsigned char>(*at_++);
        const std::size_t length = std::strlen(at_);
        text.resize(shared);
        text.append(at_, length);
        at_ += length + 1;
        return true;
    }

    std::string text;

private:
    const char* at_;
    unsigned left_;
};

// The first entry not less than `key`; false when every entry is less.
bool LowerBound(const Table& table, const std::string& key, std::string& found) {
    if (table.count == 0) return false;
    // The last block whose first entry is not greater than `key`.
    unsigned low = 0;
    unsigned high = table.blockCount;
    while (high - low > 1) {
        const unsigned middle = low + (high - low) / 2;
        if (std::string(table.bytes + table.blocks[middle] + 1) <= key) {
            low = middle;
        } else {
            high = middle;
        }
    }
    for (unsigned block = low; block < table.blockCount; ++block) {
        BlockReader reader(table, block);
        while (reader.Next()) {
            if (reader.text >= key) {
                found = reader.text;
                return true;
            }
        }
    }
    return false;
}

bool Has(const Table& table, const std::string& key) {
    std::string found;
    return LowerBound(table, key, found) && found == key;
}

bool HasOrHolds(const Table& table, const std::string& key) {
    if (Has(table, key)) return true;
    const std::string below = key + "\\";
    std::string found;
    return LowerBound(table, below, found) && found.compare(0, below.size(), below) == 0;
}

std::string Rooted(SystemRoot root, const std::string& relative) {
    const char* tag = root == SystemRoot::Windows ? "W" : root == SystemRoot::ProgramFiles ? "P" : "M";
    return relative.empty() ? std::string(tag) : std::string(tag) + "\\" + relative;
}

// SYSTEM\ControlSet001\... as SYSTEM\CurrentControlSet\...
std::string OneControlSet(const std::string& path) {
    const std::string head = "SYSTEM\\CONTROLSET";
    if (path.compare(0, head.size(), head) != 0 || path.size() < head.size() + 3) return path;
    for (std::size_t i = head.size(); i < head.size() + 3; ++i) {
        if (path[i] < '0' || path[i] > '9') return path;
    }
    if (path.size() > head.size() + 3 && path[head.size() + 3] != '\\') return path;
    return "SYSTEM\\CURRENTCONTROLSET" + path.substr(head.size() + 3);
}

std::string HiveKey(SystemHive hive, const std::string& path) {
    return std::string(hive == SystemHive::Machine ? "HKLM\\" : "HKCU\\") + OneControlSet(path);
}

}  // namespace

bool SplitSystemPath(const std::string& upperPath, const SystemRootTexts& roots, SystemRoot& root,
                     std::string& relative) {
    const std::pair<SystemRoot, const std::string*> innermostFirst[] = {
        {SystemRoot::CommonFiles, &roots.commonFiles},
        {SystemRoot::ProgramFiles, &roots.programFiles},
        {SystemRoot::Windows, &roots.windows},
    };
    for (const auto& named : innermostFirst) {
        const std::string& text = *named.second;
        if (text.empty()) continue;
        if (upperPath == text) {
            root = named.first;
            relative.clear();
            return true;
        }
        if (upperPath.compare(0, text.size() + 1, text + "\\") == 0) {
            root = named.first;
            relative = upperPath.substr(text.size() + 1);
            return true;
        }
    }
    return false;
}

bool HoldsSystemFolder(SystemRoot root, const std::string& relative) {
    if (relative.empty()) return true;
    return HasOrHolds(systemset::kFolders, Rooted(root, relative));
}

bool IsSystemFile(SystemRoot root, const std::string& relative) {
    return !relative.empty() && Has(systemset::kFiles, Rooted(root, relative));
}

std::vector<std::string> SystemEntries(SystemEntryKind kind) {
    const Table* tables[] = {&systemset::kFolders, &systemset::kFiles, &systemset::kKeys, &systemset::kValues};
    const Table& table = *tables[static_cast<int>(kind)];
    std::vector<std::string> entries;
    entries.reserve(table.count);
    for (unsigned block = 0; block < table.blockCount; ++block) {
        BlockReader reader(table, block);
        while (reader.Next()) entries.push_back(reader.text);
    }
    return entries;
}

std::vector<std::string> SystemFolders(SystemRoot root) {
    const std::string head = Rooted(root, "") + "\\";
    std::vector<std::string> folders;
    for (const std::string& entry : SystemEntries(SystemEntryKind::Folder)) {
        if (entry.compare(0, head.size(), head) == 0) folders.push_back(entry.substr(head.size()));
    }
    return folders;
}

bool HoldsSystemKey(SystemHive hive, const std::string& path) {
    if (path.empty()) return true;
    return HasOrHolds(systemset::kKeys, HiveKey(hive, path));
}

bool IsSystemValue(SystemHive hive, const std::string& keyPath, const std::string& upperName) {
    if (keyPath.empty()) return false;
    return Has(systemset::kValues, HiveKey(hive, keyPath) + '\x01' + upperName);
}

SystemSetSize SystemSetSizes() {
    const Table* tables[] = {&systemset::kFolders, &systemset::kFiles, &systemset::kKeys, &systemset::kValues};
    unsigned bytes = 0;
    for (const Table* table : tables) bytes += table->size + 4 * table->blockCount;
    return {systemset::kFolders.count, systemset::kFiles.count, systemset::kKeys.count, systemset::kValues.count,
            bytes};
}

}  // namespace ovrin
