#include "tools/cleanscript/KeywordTable.h"

#include "script/ScriptText.h"

namespace ovrin::cleanscript {

const KeywordInfo kKeywords[] = {
    {"FILEKILLFILE", 3, false, "folder, file name"},
    {"FILEKILLFOLDER", 2, false, "folder"},
    {"FILEKILLFOLDERE", 2, false, "folder"},
    {"FILERENAME", 4, false, "folder, current name, new name"},
    {"REGKILLVALUE", 4, true, "root key, key path, value name"},
    {"REGKILLKEY", 3, true, "root key, key path"},
    {"REGKILLKEYE", 3, true, "root key, key path"},
    {"UNREG", 2, false, "file of a COM server"},
    {"REGKILLMULTI", 5, true, "root key, key path, value name, item text"},
    {"UNINSTALL", 2, false, "file of a driver library"},
    {"REGKILLDRIVER", 5, true, "root key, key path, value name, value text"},
    {"REGSETVALUE", 5, true, "root key, key path, value name, data"},
    {"GETVERSION", 2, false, "file"},
    {"SC", 2, false, "shared section name"},
};
const std::size_t kKeywordCount = sizeof kKeywords / sizeof kKeywords[0];

namespace {

const char* const kRootKeyNames[] = {
    "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_USERS",
    "HKEY_CURRENT_CONFIG",
};

}  // namespace

const KeywordInfo* LookUpKeyword(const std::string& keyword) {
    for (const KeywordInfo& info : kKeywords) {
        if (keyword == info.keyword) return &info;
    }
    return nullptr;
}

bool IsRootKeyName(const std::string& token) {
    for (const char* name : kRootKeyNames) {
        if (token == name) return true;
    }
    return false;
}

bool IsSharedSectionName(const std::string& name) { return Left(name, 3) == "SC_"; }

}  // namespace ovrin::cleanscript
