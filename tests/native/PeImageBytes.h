// The bytes of a small 32-bit PE image, for tests of what cleanscript reads
// from programs and libraries: one section that holds an export directory
// with the given names and a resource directory with the given type ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovrin::test {

inline void Put16(std::string& image, std::size_t at, std::uint32_t value) {
    image[at] = static_cast<char>(value & 0xFF);
    image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& image, std::size_t at, std::uint32_t value) {
    Put16(image, at, value & 0xFFFF);
    Put16(image, at + 2, value >> 16);
}

inline std::string PeImageBytes(const std::vector<std::string>& exports, const std::vector<std::uint32_t>& resourceTypes) {
    constexpr std::size_t kOptional = 0x58, kSectionTable = kOptional + 0xE0, kRaw = 0x200;
    constexpr std::uint32_t kBase = 0x1000, kExports = 0x1000, kNames = 0x1040, kTexts = 0x1080, kResources = 0x1180;
    std::string image(0x400, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, 0x40);
    image.replace(0x40, 4, std::string("PE\0\0", 4));
    Put16(image, 0x44, 0x14C);
    Put16(image, 0x46, 1);       // one section
    Put16(image, 0x54, 0xE0);    // size of the optional header
    Put16(image, kOptional, 0x10B);
    Put32(image, kOptional + 92, 16);
    if (!exports.empty()) {
        Put32(image, kOptional + 96, kExports);
        Put32(image, kOptional + 100, 0x100);
    }
    if (!resourceTypes.empty()) {
        Put32(image, kOptional + 96 + 16, kResources);
        Put32(image, kOptional + 100 + 16, 0x80);
    }
    Put32(image, kSectionTable + 8, 0x200);   // virtual size
    Put32(image, kSectionTable + 12, kBase);  // virtual address
    Put32(image, kSectionTable + 16, 0x200);  // raw size
    Put32(image, kSectionTable + 20, kRaw);   // raw offset
    const auto at = [](std::uint32_t rva) { return kRaw + (rva - kBase); };
    Put32(image, at(kExports) + 24, static_cast<std::uint32_t>(exports.size()));
    Put32(image, at(kExports) + 32, kNames);
    std::uint32_t text = kTexts;
    for (std::size_t i = 0; i < exports.size(); ++i) {
        Put32(image, at(kNames) + 4 * i, text);
        image.replace(at(text), exports[i].size(), exports[i]);
        text += static_cast<std::uint32_t>(exports[i].size()) + 1;
    }
    Put16(image, at(kResources) + 14, static_cast<std::uint32_t>(resourceTypes.size()));
    for (std::size_t i = 0; i < resourceTypes.size(); ++i) Put32(image, at(kResources) + 16 + 8 * i, resourceTypes[i]);
    return image;
}

}  // namespace ovrin::test
