// Registry link keys for the tests: made with REG_OPTION_CREATE_LINK,
// looked at and deleted as themselves.
#pragma once

#include <windows.h>

#include <string>

namespace ovrin::test {

// Makes `parent`\`name` a link to HKEY_LOCAL_MACHINE\`target`; false when
// the registry does not offer links or the link does not lead to
// `target`\`probe`.
bool MakeRegistryLink(HKEY parent, const std::string& name, const std::string& target, const std::string& probe);

// Whether `parent`\`name` is there, opened as itself.
bool RegistryLinkStands(HKEY parent, const std::string& name);

// Deletes the key at `root`\`path` as itself, never its target.
void DeleteRegistryLink(HKEY root, const std::string& path);

}  // namespace ovrin::test
