// Reading a list value as RemoveMultiStringItem and its read-only form do.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin {

// The value's type and data as stored; false when it cannot be read.
bool ReadListValue(HKEY key, const std::string& valueName, DWORD& type, std::vector<BYTE>& data);

std::vector<std::string> SplitList(const std::vector<BYTE>& data);

// The text up to the first zero byte, or to the end of the data.
std::string FirstText(const std::vector<BYTE>& data);

}  // namespace ovrin
