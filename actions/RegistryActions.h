// Registry actions and probes on the Windows API. Every key opened is closed
// before the operation returns.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin {

void DeleteRegValue(HKEY root, const std::string& path, const std::string& name);
void DeleteRegKeyTree(HKEY root, const std::string& path);
int DeleteRegKeyTreeIfEmpty(HKEY root, const std::string& path);
// What keeps a key from DeleteRegKeyTreeIfEmpty beside its subkeys: a named
// value, or a default value that holds data.
bool KeyHoldsValue(HKEY key);
void RemoveMultiStringItem(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item);
void ReplaceRegValue(HKEY root, const std::string& path, const std::string& valueName,
                     DWORD type, const BYTE* data, DWORD size);
void DeleteDriverSubkeys(HKEY root, const std::string& path, const std::string& valueName,
                         const std::string& matchText);
void SetRegValue(HKEY root, const std::string& path, const std::string& valueName,
                 const std::string& data);
int RegValueExists(HKEY root, const std::string& path, const std::string& name);
int RegKeyExists(HKEY root, const std::string& path);
int RegKeyRemains(HKEY root, const std::string& path);
int RegValueRemains(HKEY root, const std::string& path, const std::string& name);
int DriverSubkeysRemain(HKEY root, const std::string& path, const std::string& valueName,
                        const std::string& matchText);
int MultiStringItemRemains(HKEY root, const std::string& path, const std::string& valueName,
                           const std::string& item);
std::string ReadRegString(HKEY root, const std::string& path, const std::string& name);

}  // namespace ovrin
