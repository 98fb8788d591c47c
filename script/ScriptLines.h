// The decoded script text as the tool reads it, one line at a time, with
// the rules of the C runtime's text mode that the tool has always used: a
// CR directly before a LF is dropped, a Ctrl-Z byte ends the text. Lines
// come whole, also when the text arrives in chunks; one longer than the
// 1,022 characters a line may hold is delivered as cut, so that none of it
// is taken for a line of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace ovrin {

// fgets with the size limit 1,023 took at most 1,022 characters at a time.
constexpr std::size_t kLineLimit = 1022;

struct ScriptLine {
    const char* text;    // the line's bytes, without its LF; NUL bytes included
    std::size_t length;  // how many of them `text` holds (at most kLineLimit + 1 when cut)
    int number;          // as an editor counts lines, from 1
    bool cut;            // longer than kLineLimit: `text` holds only its start
    bool mayHoldNul;     // false when `text` holds no NUL byte
};

class ScriptLineSplitter {
public:
    // Feeds the next bytes of the decoded text; `take(const ScriptLine&)`
    // is called for every line completed by them.
    template <class Take>
    void Feed(const char* data, std::size_t size, Take&& take);

    // The text ends: delivers a last line that has no LF.
    template <class Take>
    void Finish(Take&& take);

private:
    template <class Take>
    void Deliver(const char* text, std::size_t length, Take& take);
    void Keep(const char* data, std::size_t size);

    std::string pending_;            // the start of a line that a chunk cut off
    std::size_t pendingLength_ = 0;  // its whole length so far
    char pendingLast_ = 0;           // its last byte so far
    bool hasPending_ = false;
    bool ended_ = false;             // a Ctrl-Z was seen
    bool sawNul_ = false;            // the line so far holds a NUL byte
    int number_ = 0;
};

template <class Take>
void ScriptLineSplitter::Deliver(const char* text, std::size_t length, Take& take) {
    const bool cut = length > kLineLimit;
    const ScriptLine line{text, cut ? kLineLimit + 1 : length, ++number_, cut, sawNul_};
    sawNul_ = false;
    take(line);
}

// True when any of the four bytes of `word` is below 0x1B: the borrow of
// the subtraction reaches the top bit of such a byte, and ~word keeps it
// only for bytes below 0x80.
inline bool HasByteBelow1B(std::uint32_t word) {
    return ((word - 0x1B1B1B1Bu) & ~word & 0x80808080u) != 0;
}

// The first LF or Ctrl-Z from `p` on, or `end`: one pass over the text
// finds both, and notes a NUL byte before it in `sawNul`. Four bytes at a
// time pass over everything printable; a word that holds any control byte
// is looked at byte by byte.
inline const char* FindLineBreak(const char* p, const char* end, bool& sawNul) {
    for (;;) {
        while (end - p >= 4) {
            std::uint32_t word;
            std::memcpy(&word, p, 4);
            if (HasByteBelow1B(word)) break;
            p += 4;
        }
        const char* const stop = end - p >= 4 ? p + 4 : end;
        for (; p < stop; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '\n' || c == 0x1A) return p;
            if (c == 0) sawNul = true;
        }
        if (p == end) return end;
    }
}

template <class Take>
void ScriptLineSplitter::Feed(const char* data, std::size_t size, Take&& take) {
    if (ended_) return;
    const char* end = data + size;
    while (data < end) {
        const char* lf = FindLineBreak(data, end, sawNul_);
        if (lf < end && *lf == '\x1A') {
            ended_ = true;
            end = lf;
        }
        if (lf == end) {
            if (lf > data) Keep(data, end - data);
            break;
        }
        // Only a CR directly before the LF belongs to the line break.
        if (hasPending_) {
            Keep(data, lf - data);
            hasPending_ = false;
            Deliver(pending_.data(), pendingLength_ - (pendingLast_ == '\r' ? 1 : 0), take);
        } else {
            const std::size_t length = lf - data;
            Deliver(data, length - (length > 0 && lf[-1] == '\r' ? 1 : 0), take);
        }
        data = lf + 1;
    }
    if (ended_) Finish(take);
}

template <class Take>
void ScriptLineSplitter::Finish(Take&& take) {
    if (!hasPending_) return;
    hasPending_ = false;
    Deliver(pending_.data(), pendingLength_, take);
}

inline void ScriptLineSplitter::Keep(const char* data, std::size_t size) {
    if (!hasPending_) {
        pending_.clear();
        pendingLength_ = 0;
        pendingLast_ = 0;
        hasPending_ = true;
    }
    const std::size_t room = kLineLimit + 1 - pending_.size();
    pending_.append(data, size < room ? size : room);
    pendingLength_ += size;
    if (size > 0) pendingLast_ = data[size - 1];
}

}  // namespace ovrin
