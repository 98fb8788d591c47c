// The tokens of one command, kept as one text in which every token is
// followed by a NUL byte. A script holds hundreds of thousands of commands:
// one block per command, instead of a list and a string per token, keeps
// the model near the size of the script and its loading near the speed of
// reading it: the text and a small handle to it. The parser's lists refer
// to text that their script keeps in its TokenArena; any other list, and
// every copy, owns a block of exactly its size. No token holds a NUL, since
// the parser ends every line at one.
//
// The parser's lists also keep the command's line as the script writes it
// (case kept), after the tokens in the same block: the log echoes a
// command so, while everything else reads the upper-cased tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ovrin {

class TokenList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return std::string_view(at_); }
        const_iterator& operator++() {
            at_ += std::char_traits<char>::length(at_) + 1;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }
        bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

    private:
        friend class TokenList;
        explicit const_iterator(const char* at) : at_(at) {}
        const char* at_ = nullptr;
    };

    TokenList() : count_(0), owned_(0), hasLine_(0) {}
    TokenList(std::initializer_list<std::string_view> tokens);
    TokenList(const TokenList& other);
    TokenList(TokenList&& other) noexcept;
    TokenList& operator=(TokenList other) noexcept;
    ~TokenList() {
        if (owned_) delete[] text_;
    }

    // Takes `count` tokens packed in `length` bytes, each token followed
    // by its NUL, into a block of the list's own.
    void Assign(const char* packed, std::size_t length, std::size_t count);
    // The same tokens, left where they lie, which must stay there while the
    // list refers to them: the parser's way, with the text in the arena of
    // the script that holds the list.
    void Refer(const char* packed, std::size_t length, std::size_t count);
    // The same, with the command's line as written following the tokens,
    // ended by a NUL of its own.
    void ReferWithLine(const char* packed, std::size_t length, std::size_t count);

    // The command's line as the script writes it; empty for a list that
    // was not parsed from a line, or that changed since.
    std::string_view Line() const { return hasLine_ ? std::string_view(text_ + length_) : std::string_view(); }

    // A token is taken up to its first NUL byte, if it holds one.
    void push_back(std::string_view token);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t index) const;

    const_iterator begin() const { return const_iterator(text_); }
    const_iterator end() const { return const_iterator(text_ + length_); }

    std::vector<std::string> ToStrings() const { return std::vector<std::string>(begin(), end()); }

    bool operator==(const TokenList& other) const { return Packed() == other.Packed(); }
    bool operator!=(const TokenList& other) const { return !(*this == other); }

private:
    std::string_view Packed() const { return std::string_view(text_, length_); }

    void Take(const char* text, std::size_t length, std::size_t count, bool owned, bool hasLine);
    // The bytes of text_: the tokens, and the line with its NUL if kept.
    std::size_t BlockSize() const;

    const char* text_ = nullptr;
    std::uint32_t length_ = 0;  // bytes of the tokens in text_, the NULs included
    std::uint32_t count_ : 30;
    std::uint32_t owned_ : 1;   // text_ is a block of the list's own
    std::uint32_t hasLine_ : 1; // the line as written follows the tokens
};

}  // namespace ovrin
