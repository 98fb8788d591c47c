/*
 * Checks the script codec by encoding bytes, decoding them in chunks of several sizes and
 * comparing the result with the input and with a second decoder written out here. A scrambled file
 * is one unprintable header byte, which carries the seed, followed by the text XORed with a
 * running keystream. A file whose first byte is printable is plain and must come through
 * unchanged, that byte included. The decoder makes this choice once and must hold it, and the
 * keystream state, across chunk borders.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "script/ScrambleKey.h"
#include "script/ScriptCodec.h"

namespace ovrin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Start must come before Transform: it takes the seed and returns the header byte. Transform then
// works in place on a copy, so the caller's text stays whole for comparison and the file is one
// byte longer than it.
Bytes Encode(const Bytes& text, std::uint8_t seed) {
    ScriptEncoder encoder;
    Bytes out{encoder.Start(seed)};
    Bytes body = text;
    encoder.Transform(body.data(), body.size());
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Decodes in chunks of `chunk` bytes, as the buffered transfer does.
Bytes Decode(const Bytes& file, std::size_t chunk) {
    ScriptDecoder decoder;
    // A plain file gives as many bytes as it has, a scrambled one byte less, so the file's size is
    // always enough.
    Bytes out(file.size());
    std::size_t produced = 0;
    for (std::size_t at = 0; at < file.size(); at += chunk) {
        std::size_t n = std::min(chunk, file.size() - at);
        // Output is placed by what was produced, not by at, because the dropped header leaves it
        // one byte behind the input.
        produced += decoder.Transform(file.data() + at, n, out.data() + produced);
    }
    out.resize(produced);
    return out;
}

// The format's keystream written out step by step, independent of the codec.
Bytes ReferenceDecode(const Bytes& file) {
    Bytes out;
    if (file.empty()) return out;
    if (IsPrintableByte(file[0])) return file;
    std::int32_t a = file[0] ^ kHeaderMask;
    std::uint8_t d = kCounterStart;
    for (std::size_t k = 1; k < file.size(); ++k) {
        // The state advances before it is used, so the first text byte already sees one step. d *
        // d is computed as int: a counter of 200 adds 40000, not its low byte.
        a = (a + d * d) % kModulus;
        // The counter is eight bits wide and goes from 255 back to 0.
        d = static_cast<std::uint8_t>(d + 1);
        out.push_back(static_cast<std::uint8_t>(file[k] ^ (a & 0xFF)));
    }
    return out;
}

TEST(ScriptCodec, RoundTripOfRandomInputsOfManySizes) {
    std::mt19937 random(12345);
    // Sizes 255 to 257 lie around a full turn of the eight-bit counter, and size 0 gives a file of
    // the header alone.
    for (std::size_t size : {0u, 1u, 2u, 255u, 256u, 257u, 1000u, 65536u, 70001u}) {
        Bytes text(size);
        for (auto& b : text) b = static_cast<std::uint8_t>(random());
        std::uint8_t seed = DrawScrambleSeed();
        Bytes file = Encode(text, seed);
        ASSERT_EQ(file.size(), size + 1);
        EXPECT_FALSE(IsPrintableByte(file[0]));
        // Chunks of 1 give the header a call of its own, while 1 << 20 exceeds each size and
        // passes the file at once.
        for (std::size_t chunk : {1u, 7u, 4096u, 1u << 20}) {
            EXPECT_EQ(Decode(file, chunk), text) << "size " << size << " chunk " << chunk;
        }
        EXPECT_EQ(ReferenceDecode(file), text) << "size " << size;
    }
}

TEST(ScriptCodec, SeedsNeverGivePrintableHeaders) {
    for (int i = 0; i < 2000; ++i) {
        // Seed XOR mask is the header byte, the reverse of the step in ReferenceDecode.
        EXPECT_FALSE(IsPrintableByte(static_cast<std::uint8_t>(DrawScrambleSeed() ^ kHeaderMask)));
    }
}

TEST(ScriptCodec, EveryNonPrintableHeaderIsAccepted) {
    for (int header = 0; header < 256; ++header) {
        if (IsPrintableByte(static_cast<std::uint8_t>(header))) continue;
        Bytes file{static_cast<std::uint8_t>(header), 'a', 'b', 'c', 0, 0xFF};
        EXPECT_EQ(Decode(file, 3), ReferenceDecode(file));
        EXPECT_EQ(Decode(file, 3).size(), 5u);
    }
}

TEST(ScriptCodec, PlainFilesPassUnchanged) {
    // Only the first byte decides, so the control bytes and 0xFF later in the second text change
    // nothing.
    for (const char* text : {"-", "#x\r\n\x1a\xff\x01", " leading blank", "~"}) {
        Bytes file(text, text + std::char_traits<char>::length(text));
        EXPECT_EQ(Decode(file, 2), file) << text;
    }
}

TEST(ScriptCodec, TextsStartingWithUnprintableBytesAreTakenForScrambled) {
    const std::string body = "-Product\r\nFILEKILLFOLDER @A\\X\r\n";
    for (std::uint8_t first : {0x09, 0x0D, 0x0A, 0xEF, 0x80, 0xFF}) {
        Bytes file{first};
        file.insert(file.end(), body.begin(), body.end());
        Bytes decoded = Decode(file, 5);
        EXPECT_EQ(decoded.size(), body.size()) << "the first byte is dropped";
        EXPECT_NE(decoded, Bytes(body.begin(), body.end())) << "the rest is garbled";
    }
}

TEST(ScriptCodec, SingleHeaderByteDecodesToNothing) {
    EXPECT_TRUE(Decode(Bytes{0x01}, 1).empty());
}

// The printable range ends on both sides exactly here: a header byte of
// 0x1F or 0x7F marks a scrambled file, 0x20 and 0x7E a plain one.
struct HeaderByteCase {
    std::uint8_t header;
    bool scrambled;
};
const HeaderByteCase kHeaderBoundaries[] = {{0x1F, true}, {0x20, false}, {0x7E, false}, {0x7F, true}};

TEST(ScriptCodec, PrintableHeaderBoundaries) {
    for (const HeaderByteCase& c : kHeaderBoundaries) {
        const Bytes file{c.header, 'a', 'b', 'c'};
        EXPECT_EQ(IsPrintableByte(c.header), !c.scrambled) << int(c.header);
        const Bytes decoded = Decode(file, 2);
        if (c.scrambled) {
            EXPECT_EQ(decoded.size(), 3u) << int(c.header);
            EXPECT_NE(decoded, Bytes(file.begin() + 1, file.end())) << int(c.header);
        } else {
            EXPECT_EQ(decoded, file) << int(c.header);
        }
    }
}

}  // namespace
}  // namespace ovrin
