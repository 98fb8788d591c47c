/*
 * Reads a value's raw bytes and compares the text in them with what a script names. ReadValueData
 * fetches the bytes, SplitListData or FirstText cuts them into text, and IsListItem compares one
 * such text. DriverSubkeyMatches goes through the same read but compares upper-cased copies.
 */
#include "actions/RegistryValueData.h"

#include <mbstring.h>

#include "actions/RegistryKey.h"
#include "actions/RegistryLinks.h"
#include "script/ScriptText.h"

namespace ovrin {

bool ReadValueData(HKEY key, const std::string& name, DWORD& type, std::vector<BYTE>& data, LONG& error) {
    // The value may grow between the two calls: read again until it fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = 0;
        error = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
        if (error != ERROR_SUCCESS) return false;
        data.assign(size, 0);
        error = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.empty() ? nullptr : data.data(), &size);
        if (error == ERROR_SUCCESS) {
            // A value that shrank between the calls is cut to its new size, so leftover zeros do
            // not become extra list pieces. One that grew from empty was queried without a buffer,
            // which succeeds with the larger size; taking the smaller leaves data empty.
            data.resize(size < data.size() ? size : data.size());
            return true;
        }
        if (error != ERROR_MORE_DATA) return false;
    }
    // After four tries error still holds ERROR_MORE_DATA, which callers can tell from a missing
    // value.
    return false;
}

std::vector<std::string> SplitListData(const std::vector<BYTE>& data) {
    // Starting with one piece means that empty data gives one empty piece, and "A" with its zero
    // gives "A" and "".
    std::vector<std::string> pieces(1);
    for (BYTE byte : data) {
        if (byte == 0) pieces.emplace_back();
        else pieces.back() += static_cast<char>(byte);
    }
    return pieces;
}

std::string FirstText(const std::vector<BYTE>& data) {
    std::size_t end = 0;
    while (end < data.size() && data[end] != 0) ++end;
    return std::string(data.begin(), data.begin() + end);
}

bool IsListItem(const std::string& entry, const std::string& item) {
    return !entry.empty() && _mbsicmp(reinterpret_cast<const unsigned char*>(entry.c_str()),
                                      reinterpret_cast<const unsigned char*>(item.c_str())) == 0;
}

bool DriverSubkeyMatches(HKEY classKey, const std::string& name, const std::string& valueName,
                         const std::string& upperMatch) {
    // A subkey that is a link is read through no more than it is walked.
    RegistryKey subkey(classKey, name, KEY_QUERY_VALUE, NoFollowOptions());
    if (!subkey.IsOpen() || IsLinkKey(subkey.Handle())) return false;
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG error = 0;
    if (!ReadValueData(subkey.Handle(), valueName, type, data, error) || type != REG_SZ) return false;
    // Only the value's text is upper-cased here, so upperMatch must arrive in upper case or
    // nothing with letters matches.
    return UpperCopy(FirstText(data)) == upperMatch;
}

}  // namespace ovrin
