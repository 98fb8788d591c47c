#include "script/TokenList.h"

#include <cstring>
#include <utility>

namespace ovrin {

TokenList::TokenList(std::initializer_list<std::string_view> tokens) {
    for (std::string_view token : tokens) push_back(token);
}

TokenList::TokenList(const TokenList& other) { Assign(other.text_, other.length_, other.count_); }

TokenList::TokenList(TokenList&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      count_(std::exchange(other.count_, 0)) {}

TokenList& TokenList::operator=(TokenList other) noexcept {
    std::swap(text_, other.text_);
    std::swap(length_, other.length_);
    std::swap(count_, other.count_);
    return *this;
}

void TokenList::Assign(const char* packed, std::size_t length, std::size_t count) {
    char* text = length > 0 ? new char[length] : nullptr;
    if (length > 0) std::memcpy(text, packed, length);
    delete[] text_;
    text_ = text;
    length_ = static_cast<std::uint32_t>(length);
    count_ = static_cast<std::uint32_t>(count);
}

void TokenList::push_back(std::string_view token) {
    const std::size_t nul = token.find('\0');
    if (nul != std::string_view::npos) token = token.substr(0, nul);
    char* text = new char[length_ + token.size() + 1];
    if (length_ > 0) std::memcpy(text, text_, length_);
    if (!token.empty()) std::memcpy(text + length_, token.data(), token.size());
    text[length_ + token.size()] = '\0';
    delete[] text_;
    text_ = text;
    length_ += static_cast<std::uint32_t>(token.size() + 1);
    ++count_;
}

// Out of range gives an empty token, never a read past the text.
std::string_view TokenList::operator[](std::size_t index) const {
    if (index >= count_) return std::string_view();
    const char* at = text_;
    for (; index > 0; --index) at += std::char_traits<char>::length(at) + 1;
    return std::string_view(at);
}

}  // namespace ovrin
