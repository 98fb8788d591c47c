// The script's checksum in the log must be the one other tools print for
// the same bytes: the standard check values of CRC-32, whole and in pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "script/Crc32.h"

namespace ovrin {
namespace {

struct KnownSum {
    std::string bytes;
    std::uint32_t crc;
};

const KnownSum kKnownSums[] = {
    {"", 0x00000000u},
    {"a", 0xE8B7BE43u},
    {"abc", 0x352441C2u},
    {"123456789", 0xCBF43926u},
    {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    {std::string("\0\0\0\0", 4), 0x2144DF1Cu},
    {std::string(32, '\xFF'), 0xFF6CAB0Bu},
};

TEST(Crc32, GivesTheKnownSumsWholeAndInEverySplit) {
    for (const KnownSum& row : kKnownSums) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(row.crc, Crc32Of(row.bytes.data(), row.bytes.size()));
        for (std::size_t split = 0; split <= row.bytes.size(); ++split) {
            Crc32 sum;
            sum.Add(row.bytes.data(), split);
            sum.Add(row.bytes.data() + split, row.bytes.size() - split);
            EXPECT_EQ(row.crc, sum.Value()) << "split at " << split;
        }
    }
}

TEST(Crc32, OneChangedBitChangesTheSum) {
    std::string bytes = "REGKILLKEY HKEY_LOCAL_MACHINE Software\\Ovrin\\Tavik\r\n";
    const std::uint32_t before = Crc32Of(bytes.data(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = static_cast<char>(changed[i] ^ 0x20);
        EXPECT_NE(before, Crc32Of(changed.data(), changed.size())) << "byte " << i;
    }
}

}  // namespace
}  // namespace ovrin
