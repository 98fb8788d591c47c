// What Windows Installer writes for the products it installs, as the draft
// sees it: its own keys and folder, which hold every product's records and
// are never drafted whole; the component keys, in which every product that
// uses a component holds a value; the cached package, whose name is drawn
// anew on each machine; and a product's uninstall entry, which tells its
// product code.
#pragma once

#include <string>
#include <vector>

namespace ovrin::cleanscript::drafting {

// Windows Installer's own keys: the roots of its records of products,
// features, upgrade codes, components and users (letter case aside).
bool IsInstallerTree(const std::string& key);

// A component's key: each product that uses the component holds a value
// named by its packed product code.
bool IsComponentKey(const std::string& key);

// A package or patch Windows Installer cached in its folder.
bool IsCachedPackage(const std::string& path, const std::string& windowsFolder);

// "{6D0B7A11-4C2E-4F7B-9A3D-2B8E5F1C7A90}" as Windows Installer's records
// name it, "11A7B0D6E2C4B7F4A9D3B2E8F5C1A709"; empty for a text that is no
// product code.
std::string PackedCode(const std::string& code);

// The key of an uninstall entry below Uninstall, or false.
bool IsUninstallEntry(const std::string& key);

}  // namespace ovrin::cleanscript::drafting
