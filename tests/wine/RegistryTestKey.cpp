#include "tests/wine/RegistryTestKey.h"

#include <algorithm>

namespace ovrin::test {

namespace {

HKEY CreateKey(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

void CollectKeys(HKEY key, const std::string& prefix, std::vector<std::string>& paths) {
    for (DWORD index = 0;; ++index) {
        char name[1024] = {};
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::string path = prefix.empty() ? name : prefix + "\\" + name;
        paths.push_back(path);
        HKEY child = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &child) == ERROR_SUCCESS) {
            CollectKeys(child, path, paths);
            RegCloseKey(child);
        }
    }
}

}  // namespace

TestRegistryKey::TestRegistryKey(const std::string& name) {
    static int counter = 0;
    path_ = "Software\\OvrinTest\\" + name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter);
    key_ = CreateKey(HKEY_CURRENT_USER, path_);
}

TestRegistryKey::~TestRegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, path_.c_str());
}

void TestRegistryKey::Build(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        const std::string subkey = line.substr(0, equals);
        if (equals == std::string::npos) {
            RegCloseKey(CreateKey(key_, subkey));
        } else if (line.compare(equals, std::string::npos, "=\"\"") == 0) {
            SetValue(subkey, "", REG_SZ, std::string(1, '\0'));
        } else {
            SetValue(subkey, line.substr(equals + 1), REG_SZ, std::string("x\0", 2));
        }
    }
}

void TestRegistryKey::SetValue(const std::string& subkey, const std::string& name, DWORD type,
                               const std::string& bytes) {
    HKEY key = CreateKey(key_, subkey);
    RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

bool TestRegistryKey::KeyExists(const std::string& subkey) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(key_, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool TestRegistryKey::ReadValue(const std::string& subkey, const std::string& name, DWORD& type,
                                std::string& bytes) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(key_, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        bytes.assign(size, '\0');
        result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                  reinterpret_cast<BYTE*>(&bytes[0]), &size);
        bytes.resize(size);
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

std::vector<std::string> TestRegistryKey::ListKeys() const {
    std::vector<std::string> paths;
    CollectKeys(key_, "", paths);
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace ovrin::test
