// The scrambled form of a cleanup script: one header byte that is not
// printable, then the text XORed with a keystream derived from it.
// The codec works on memory blocks so callers can move data in any chunk
// size; the result is the same as a byte-at-a-time transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ovrin {

// Printable in the C locale: 0x20 to 0x7E.
inline bool IsPrintableByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

class Keystream {
public:
    void Start(std::int32_t accumulator);
    std::uint8_t Next();

private:
    std::int32_t accumulator_ = 0;
    std::uint8_t counter_ = 0;
};

// Reading direction: plain files pass unchanged, scrambled ones are decoded.
class ScriptDecoder {
public:
    // Transforms `size` input bytes into `out` (room for `size` bytes) and
    // returns how many bytes were produced (one fewer for the header byte).
    std::size_t Transform(const std::uint8_t* in, std::size_t size, std::uint8_t* out);

    bool IsScrambled() const { return scrambled_; }

private:
    bool atFirstByte_ = true;
    bool scrambled_ = false;
    // The keystream repeats after kKeystreamPeriod bytes (the accumulator's
    // P values times the counter's 256), so one period, made once, decodes
    // any length with a plain XOR.
    std::vector<std::uint8_t> period_;
    std::size_t position_ = 0;
};

// Writing direction: always produces the scrambled form.
class ScriptEncoder {
public:
    // `seed` is the random value r (0 to 255) whose r XOR M is not
    // printable; returns the header byte to write first.
    std::uint8_t Start(std::uint8_t seed);

    // Encodes `size` bytes in place.
    void Transform(std::uint8_t* data, std::size_t size);

private:
    Keystream keystream_;
};

// Draws r with rand() until r XOR M is not printable, as the format asks.
std::uint8_t DrawScrambleSeed();

}  // namespace ovrin
