#include "script/TokenList.h"

#include <cstring>
#include <utility>

namespace ovrin {

TokenList::TokenList(std::initializer_list<std::string_view> tokens) : TokenList() {
    for (std::string_view token : tokens) push_back(token);
}

TokenList::TokenList(const TokenList& other) : TokenList() {
    const std::size_t size = other.BlockSize();
    char* text = size > 0 ? new char[size] : nullptr;
    if (size > 0) std::memcpy(text, other.text_, size);
    Take(text, other.length_, other.count_, text != nullptr, other.hasLine_ && text != nullptr);
}

TokenList::TokenList(TokenList&& other) noexcept : TokenList() {
    Take(other.text_, other.length_, other.count_, other.owned_, other.hasLine_);
    other.Take(nullptr, 0, 0, false, false);
}

TokenList& TokenList::operator=(TokenList other) noexcept {
    const char* const text = text_;
    const std::uint32_t length = length_;
    const std::uint32_t count = count_;
    const bool owned = owned_;
    const bool hasLine = hasLine_;
    Take(other.text_, other.length_, other.count_, other.owned_, other.hasLine_);
    other.Take(text, length, count, owned, hasLine);
    return *this;
}

void TokenList::Take(const char* text, std::size_t length, std::size_t count, bool owned, bool hasLine) {
    text_ = text;
    length_ = static_cast<std::uint32_t>(length);
    count_ = static_cast<std::uint32_t>(count);
    owned_ = owned ? 1 : 0;
    hasLine_ = hasLine ? 1 : 0;
}

std::size_t TokenList::BlockSize() const {
    return length_ + (hasLine_ ? std::char_traits<char>::length(text_ + length_) + 1 : 0);
}

void TokenList::Assign(const char* packed, std::size_t length, std::size_t count) {
    char* text = length > 0 ? new char[length] : nullptr;
    if (length > 0) std::memcpy(text, packed, length);
    if (owned_) delete[] text_;
    Take(text, length, count, text != nullptr, false);
}

void TokenList::Refer(const char* packed, std::size_t length, std::size_t count) {
    if (owned_) delete[] text_;
    Take(length > 0 ? packed : nullptr, length, count, false, false);
}

void TokenList::ReferWithLine(const char* packed, std::size_t length, std::size_t count) {
    if (owned_) delete[] text_;
    Take(length > 0 ? packed : nullptr, length, count, false, length > 0);
}

void TokenList::push_back(std::string_view token) {
    const std::size_t nul = token.find('\0');
    if (nul != std::string_view::npos) token = token.substr(0, nul);
    char* text = new char[length_ + token.size() + 1];
    if (length_ > 0) std::memcpy(text, text_, length_);
    if (!token.empty()) std::memcpy(text + length_, token.data(), token.size());
    text[length_ + token.size()] = '\0';
    const std::size_t length = length_ + token.size() + 1;
    const std::size_t count = count_ + 1;
    if (owned_) delete[] text_;
    Take(text, length, count, true, false);
}

// Out of range gives an empty token, never a read past the text.
std::string_view TokenList::operator[](std::size_t index) const {
    if (index >= count_) return std::string_view();
    const char* at = text_;
    // Linear in the index.
    for (; index > 0; --index) at += std::char_traits<char>::length(at) + 1;
    return std::string_view(at);
}

}  // namespace ovrin
