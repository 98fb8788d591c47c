/*
 * Finds the argument description of a script keyword by walking a constant table from top to
 * bottom. The comparison is exact, so a keyword has to arrive in the table's upper case. What
 * comes back points at string literals, which stay valid for the whole run and must not be freed.
 */
#include "tools/cleanscript/ArgumentNames.h"

namespace ovrin::cleanscript {

namespace {

struct KeywordArguments {
    const char* keyword;
    const char* names;
};

const KeywordArguments kArguments[] = {
    {"FILEKILLFILE", "folder, file name"},
    {"FILEKILLFOLDER", "folder"},
    {"FILEKILLFOLDERE", "folder"},
    {"FILERENAME", "folder, current name, new name"},
    {"REGKILLVALUE", "root key, key path, value name"},
    {"REGKILLKEY", "root key, key path"},
    {"REGKILLKEYE", "root key, key path"},
    {"UNREG", "file of a COM server"},
    {"REGKILLMULTI", "root key, key path, value name, item text"},
    {"UNINSTALL", "file of a driver library"},
    {"REGKILLDRIVER", "root key, key path, value name, value text"},
    {"REGSETVALUE", "root key, key path, value name, data"},
    {"GETVERSION", "file"},
    {"SC", "shared section name"},
};

}  // namespace

const char* ArgumentNames(const std::string& keyword) {
    for (const KeywordArguments& entry : kArguments) {
        if (keyword == entry.keyword) return entry.names;
    }
    // An empty text instead of null lets a caller stream the result or build a std::string from it
    // without a test.
    return "";
}

}  // namespace ovrin::cleanscript
