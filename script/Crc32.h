// The CRC-32 of zip, PNG and Ethernet (reflected polynomial 0xEDB88320,
// start and end inverted), so that an administrator can check a script's
// bytes against the sum any common tool prints for the same file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ovrin {

class Crc32 {
public:
    // May be called piece by piece: the sum of the pieces is the sum of
    // their bytes one after another.
    void Add(const void* bytes, std::size_t size);
    std::uint32_t Value() const { return ~state_; }

private:
    std::uint32_t state_ = 0xFFFFFFFFu;
};

std::uint32_t Crc32Of(const void* bytes, std::size_t size);

}  // namespace ovrin
