// Reading a value's data and telling the entries of a list value, shared
// by the registry actions and by the account of what a run left, so that
// both judge a value by the same rules.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

// The value's type and data, of any size; false when it cannot be read.
// `error` tells why (ERROR_FILE_NOT_FOUND: there is no such value).
bool ReadValueData(HKEY key, const std::string& name, DWORD& type, std::vector<BYTE>& data, LONG& error);

// The pieces of a list value's data between its zero bytes, in order, the
// empty ones and what follows the last zero included: joined again with
// one zero between them, they give back the data byte for byte. Entries
// after an empty one are entries like any other.
std::vector<std::string> SplitListData(const std::vector<BYTE>& data);

// The text of a single-text value: its data up to the first zero byte.
std::string FirstText(const std::vector<BYTE>& data);

// The comparison that decides whether a list entry or a single text is the
// item a command removes: the C runtime's, without regard to case. An
// empty entry is never the item.
bool IsListItem(const std::string& entry, const std::string& item);

// Whether the class subkey `name` of `classKey` holds the text value
// `valueName` equal to `upperMatch` (upper-cased comparison): the one test
// by which REGKILLDRIVER deletes a subkey and by which the account counts
// it as left. Read access is enough, and the value may be of any size.
bool DriverSubkeyMatches(HKEY classKey, const std::string& name, const std::string& valueName,
                         const std::string& upperMatch);

}  // namespace ovrin
