// The Windows version Wine shows the tool alone, for tests of both
// families; set while the object lives.
#pragma once

#include <windows.h>

#include <string>

namespace uitest {

inline const char kToolDefaults[] = "Software\\Wine\\AppDefaults\\OvrinCleanTool.exe";

// The Windows version Wine shows the tool alone; empty: the prefix's own.
class ToolVersion {
public:
    explicit ToolVersion(const std::string& version) : set_(!version.empty()) {
        if (!set_) return;
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, kToolDefaults, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                       static_cast<DWORD>(version.size() + 1));
        RegCloseKey(key);
    }
    ~ToolVersion() {
        if (set_) RegDeleteTreeA(HKEY_CURRENT_USER, kToolDefaults);
    }
    ToolVersion(const ToolVersion&) = delete;
    ToolVersion& operator=(const ToolVersion&) = delete;

private:
    bool set_;
};

}  // namespace uitest
