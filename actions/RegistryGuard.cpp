#include "actions/RegistryGuard.h"

#include "actions/RootKeyHandle.h"
#include "script/CommandOutcome.h"
#include "script/CommandTable.h"
#include "script/ProtectedKeys.h"

namespace ovrin {

std::string KeyText(HKEY root, const std::string& path) {
    const std::string name = RootKeyText(root);
    return (name.empty() ? std::string("(no root key)") : name) + "\\" + path;
}

std::optional<DeletableKey> GuardKeyTree(HKEY root, const std::string& path, KeyVerdict* why) {
    std::string clean = CleanKeyPath(path);
    const KeyRefusal refusal = RefuseKeyTree(RootKeyOf(root), clean);
    if (why != nullptr) why->refusal = refusal;
    if (refusal != KeyRefusal::None) {
        ReportOutcome(Outcome::Refused, KeyText(root, path), DescribeRefusal(refusal));
        return std::nullopt;
    }
    return DeletableKey(root, std::move(clean));
}

std::optional<std::string> GuardValueKey(HKEY root, const std::string& path, KeyVerdict* why) {
    std::string clean = CleanKeyPath(path);
    const KeyRefusal refusal =
        root == nullptr ? KeyRefusal::NoRoot : clean.empty() ? KeyRefusal::RootKey : KeyRefusal::None;
    if (why != nullptr) why->refusal = refusal;
    if (refusal != KeyRefusal::None) {
        ReportOutcome(Outcome::Refused, KeyText(root, path),
                      root == nullptr ? "no root key named" : "the root key itself");
        return std::nullopt;
    }
    return clean;
}

}  // namespace ovrin
