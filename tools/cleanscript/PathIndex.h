// Items found by their identity (an upper-cased path) without a copy of it
// for each: the index keeps a 64-bit hash of the identity beside a pointer
// to the item, and each hit is compared in full. A copy for each item would
// cost more than the snapshot line it came from.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace ovrin::cleanscript {

std::uint64_t HashText(const std::string& text);

// IdentityOf(const Item&) gives the item's identity, upper-cased.
template <typename Item, typename IdentityOf>
class PathIndex {
public:
    explicit PathIndex(IdentityOf identityOf) : identityOf_(identityOf) {}

    void Reserve(std::size_t count) { map_.reserve(count); }
    void Insert(const Item& item) { map_.emplace(HashText(identityOf_(item)), &item); }

    // The first item inserted whose identity is `identity` (upper-cased), or nullptr.
    const Item* Find(const std::string& identity) const {
        const auto range = map_.equal_range(HashText(identity));
        const Item* found = nullptr;
        for (auto it = range.first; it != range.second; ++it) {
            if (identityOf_(*it->second) == identity) found = it->second;
        }
        return found;
    }
    bool Contains(const std::string& identity) const { return Find(identity) != nullptr; }

    // Every item whose identity is `identity`, in no particular order.
    template <typename Visit>
    void ForEach(const std::string& identity, Visit visit) const {
        const auto range = map_.equal_range(HashText(identity));
        for (auto it = range.first; it != range.second; ++it) {
            if (identityOf_(*it->second) == identity) visit(*it->second);
        }
    }

private:
    IdentityOf identityOf_;
    std::unordered_multimap<std::uint64_t, const Item*> map_;
};

}  // namespace ovrin::cleanscript
