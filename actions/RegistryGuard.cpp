#include "actions/RegistryGuard.h"

#include "actions/RootKeyHandle.h"
#include "script/ProtectedKeys.h"

namespace ovrin {

std::optional<DeletableKey> GuardKeyTree(HKEY root, const std::string& path) {
    std::string clean = CleanKeyPath(path);
    if (RefuseKeyTree(RootKeyOf(root), clean) != KeyRefusal::None) return std::nullopt;
    return DeletableKey(root, std::move(clean));
}

std::optional<std::string> GuardValueKey(HKEY root, const std::string& path) {
    std::string clean = CleanKeyPath(path);
    if (root == nullptr || clean.empty()) return std::nullopt;
    return clean;
}

}  // namespace ovrin
