#include "script/Crc32.h"

namespace ovrin {

namespace {

struct Crc32Table {
    std::uint32_t entries[256];
};

constexpr Crc32Table MakeTable() {
    Crc32Table table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table.entries[n] = c;
    }
    return table;
}

constexpr Crc32Table kTable = MakeTable();

}  // namespace

void Crc32::Add(const void* bytes, std::size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    std::uint32_t c = state_;
    for (std::size_t i = 0; i < size; ++i) c = kTable.entries[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    state_ = c;
}

std::uint32_t Crc32Of(const void* bytes, std::size_t size) {
    Crc32 sum;
    sum.Add(bytes, size);
    return sum.Value();
}

}  // namespace ovrin
