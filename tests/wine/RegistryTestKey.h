// A scratch registry tree for the registry and component tests:
// HKCU\Software\OvrinTest\<name>-<process id>-<counter>, created empty and
// deleted with everything in it when the object goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace ovrin::test {

class TestRegistryKey {
public:
    explicit TestRegistryKey(const std::string& name);
    ~TestRegistryKey();
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    // The scratch key, opened with full access; the tests pass it as root.
    HKEY Handle() const { return key_; }
    // Its path under HKEY_CURRENT_USER.
    const std::string& Path() const { return path_; }

    // Builds a tree from lines "A\B" (a key), "A\B=Name" (a named REG_SZ
    // value "x"), "A\B=" (the unnamed default value, "x") and "A\B=\"\""
    // (the default value holding an empty text), keys relative to the
    // scratch key.
    void Build(const std::vector<std::string>& lines);
    void SetValue(const std::string& subkey, const std::string& name, DWORD type,
                  const std::string& bytes);

    bool KeyExists(const std::string& subkey) const;
    // False when the value is missing; else its type and bytes.
    bool ReadValue(const std::string& subkey, const std::string& name, DWORD& type,
                   std::string& bytes) const;
    // Every key below the scratch key, as relative paths in sorted order.
    std::vector<std::string> ListKeys() const;

private:
    std::string path_;
    HKEY key_ = nullptr;
};

}  // namespace ovrin::test
