#include "script/ScriptCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "script/ScrambleKey.h"

namespace ovrin {

namespace {

// d * d mod P for every counter value d: with the accumulator below P, one
// subtraction replaces the division per byte.
struct SquaresModP {
    std::int32_t value[256] = {};
    constexpr SquaresModP() {
        for (std::int32_t d = 0; d < 256; ++d) value[d] = d * d % kModulus;
    }
};
constexpr SquaresModP kSquares;

}  // namespace

void Keystream::Start(std::int32_t accumulator) {
    accumulator_ = accumulator % kModulus;  // (A + d * d) mod P depends on A mod P alone
    counter_ = kCounterStart;
}

std::uint8_t Keystream::Next() {
    accumulator_ += kSquares.value[counter_];
    if (accumulator_ >= kModulus) accumulator_ -= kModulus;
    ++counter_;  // wraps from 255 to 0
    return static_cast<std::uint8_t>(accumulator_ & 0xFF);
}

namespace {

constexpr std::size_t kKeystreamPeriod = static_cast<std::size_t>(kModulus) * 256;

std::vector<std::uint8_t> KeystreamPeriod(std::int32_t accumulator) {
    Keystream keystream;
    keystream.Start(accumulator);
    std::vector<std::uint8_t> period(kKeystreamPeriod);
    for (std::uint8_t& byte : period) byte = keystream.Next();
    return period;
}

// A word at a time: each word is read whole before it is written, so this
// also holds when `out` trails `in` in the same buffer.
void XorWithKey(const std::uint8_t* in, const std::uint8_t* key, std::uint8_t* out, std::size_t n) {
    std::size_t k = 0;
    for (; k + sizeof(std::uint32_t) <= n; k += sizeof(std::uint32_t)) {
        std::uint32_t word;
        std::uint32_t mask;
        std::memcpy(&word, in + k, sizeof word);
        std::memcpy(&mask, key + k, sizeof mask);
        word ^= mask;
        std::memcpy(out + k, &word, sizeof word);
    }
    for (; k < n; ++k) out[k] = static_cast<std::uint8_t>(in[k] ^ key[k]);
}

}  // namespace

std::size_t ScriptDecoder::Transform(const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
    std::size_t produced = 0;
    std::size_t i = 0;
    if (atFirstByte_ && size > 0) {
        atFirstByte_ = false;
        if (!IsPrintableByte(in[0])) {
            scrambled_ = true;
            period_ = KeystreamPeriod(in[0] ^ kHeaderMask);
            i = 1;
        }
    }
    if (scrambled_) {
        while (i < size) {
            const std::size_t run = std::min(size - i, kKeystreamPeriod - position_);
            XorWithKey(in + i, period_.data() + position_, out + produced, run);
            i += run;
            produced += run;
            position_ = (position_ + run) % kKeystreamPeriod;
        }
    } else {
        for (; i < size; ++i) out[produced++] = in[i];
    }
    return produced;
}

std::uint8_t ScriptEncoder::Start(std::uint8_t seed) {
    keystream_.Start(seed);
    return static_cast<std::uint8_t>(seed ^ kHeaderMask);
}

void ScriptEncoder::Transform(std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(data[i] ^ keystream_.Next());
}

std::uint8_t DrawScrambleSeed() {
    std::uint8_t seed;
    do {
        // rand() scaled linearly from its range onto 0..255.
        seed = static_cast<std::uint8_t>(static_cast<double>(std::rand()) * 256.0 /
                                         (static_cast<double>(RAND_MAX) + 1.0));
    } while (IsPrintableByte(static_cast<std::uint8_t>(seed ^ kHeaderMask)));
    return seed;
}

}  // namespace ovrin
