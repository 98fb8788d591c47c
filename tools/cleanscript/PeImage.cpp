/*
 * Answers two questions about a PE file held as a string of bytes, without loading it: whether it
 * exports a given name, and whether its resource root has a version entry. Image reads the headers
 * once, and both functions test Valid() before they use it. From there Directory gives the address
 * of a table, Offset turns it into a place in the file, and the read methods fetch what is there.
 * A table that cannot be reached gives false, the same answer as a missing name or resource.
 */
#include "tools/cleanscript/PeImage.h"

#include <cstdint>
#include <cstring>

namespace ovrin::cleanscript {

namespace {

constexpr std::uint32_t kExportDirectory = 0;
constexpr std::uint32_t kResourceDirectory = 2;
constexpr std::uint32_t kVersionResourceType = 16;  // RT_VERSION
// Entries of the export name table pair with 16-bit ordinals, so a larger count is taken as
// damage; the cap also bounds the search.
constexpr std::uint32_t kMostNames = 65536;

class Image {
public:
    // ReadHeaders runs in the body, after the member initialisers; run before them, its results
    // would be overwritten with zeros. The bytes are held by reference and must outlive the Image.
    explicit Image(const std::string& bytes) : bytes_(bytes) { valid_ = ReadHeaders(); }

    bool Valid() const { return valid_; }

    bool Read16(std::uint64_t offset, std::uint32_t& value) const {
        // Offsets are 64 bits wide so that sums of 32-bit fields from the file cannot wrap past
        // this check.
        if (offset + 2 > bytes_.size()) return false;
        value = Byte(offset) | (Byte(offset + 1) << 8);
        return true;
    }
    bool Read32(std::uint64_t offset, std::uint32_t& value) const {
        if (offset + 4 > bytes_.size()) return false;
        value = Byte(offset) | (Byte(offset + 1) << 8) | (Byte(offset + 2) << 16) | (Byte(offset + 3) << 24);
        return true;
    }

    // The file offset of a relative virtual address; false when no section holds it.
    bool Offset(std::uint32_t rva, std::uint64_t& offset) const {
        for (std::uint32_t i = 0; i < sections_; ++i) {
            const std::uint64_t header = sectionTable_ + 40ull * i;
            std::uint32_t virtualSize = 0, address = 0, rawSize = 0, rawOffset = 0;
            if (!Read32(header + 8, virtualSize) || !Read32(header + 12, address) ||
                !Read32(header + 16, rawSize) || !Read32(header + 20, rawOffset)) {
                return false;
            }
            const std::uint32_t span = virtualSize > rawSize ? virtualSize : rawSize;
            // What lies beyond rawSize exists only in memory. With address 0x1000, rawSize 0x200
            // and rawOffset 0x400, 0x1010 is found at 0x410, but 0x1200 has no place in the file
            // even if virtualSize is 0x300.
            if (rva >= address && rva - address < span && rva - address < rawSize) {
                offset = static_cast<std::uint64_t>(rawOffset) + (rva - address);
                return offset < bytes_.size();
            }
        }
        return false;
    }

    // The address and size of data directory `index`; false when absent.
    bool Directory(std::uint32_t index, std::uint32_t& rva, std::uint32_t& size) const {
        if (index >= directories_) return false;
        return Read32(directoryTable_ + 8ull * index, rva) && Read32(directoryTable_ + 8ull * index + 4, size) &&
               rva != 0 && size != 0;
    }

    bool TextAt(std::uint64_t offset, const std::string& expected) const {
        // The extra byte is the closing zero, without which RemoveDevice would also match
        // RemoveDeviceEx.
        if (offset + expected.size() + 1 > bytes_.size()) return false;
        return std::memcmp(bytes_.data() + offset, expected.data(), expected.size()) == 0 &&
               bytes_[offset + expected.size()] == '\0';
    }

private:
    // The cast keeps a byte such as 0xFF from being sign-extended. Callers check the range first.
    std::uint32_t Byte(std::uint64_t offset) const { return static_cast<unsigned char>(bytes_[offset]); }

    bool ReadHeaders() {
        std::uint32_t magic = 0, peOffset = 0, signature = 0, sections = 0, optionalSize = 0, kind = 0;
        if (!Read16(0, magic) || magic != 0x5A4D || !Read32(0x3C, peOffset)) return false;
        if (!Read32(peOffset, signature) || signature != 0x00004550) return false;
        const std::uint64_t fileHeader = static_cast<std::uint64_t>(peOffset) + 4;
        if (!Read16(fileHeader + 2, sections) || !Read16(fileHeader + 16, optionalSize)) return false;
        const std::uint64_t optional = fileHeader + 20;
        if (!Read16(optional, kind) || (kind != 0x10B && kind != 0x20B)) return false;
        // PE32+ stores four stack and heap sizes in 8 bytes each instead of 4, which moves the
        // count by 16.
        const std::uint64_t countAt = optional + (kind == 0x10B ? 92 : 108);
        if (!Read32(countAt, directories_)) return false;
        directoryTable_ = countAt + 4;
        // The directories must end within the optional header: 16 of them in PE32 need 92 + 4 +
        // 128 = 224 bytes.
        if (directoryTable_ + 8ull * directories_ > optional + optionalSize) return false;
        sections_ = sections;
        sectionTable_ = optional + optionalSize;
        return sectionTable_ + 40ull * sections_ <= bytes_.size();
    }

    const std::string& bytes_;
    bool valid_ = false;
    std::uint32_t directories_ = 0;
    std::uint64_t directoryTable_ = 0;
    std::uint32_t sections_ = 0;
    std::uint64_t sectionTable_ = 0;
};

}  // namespace

bool PeExportsName(const std::string& bytes, const std::string& name) {
    const Image image(bytes);
    std::uint32_t rva = 0, size = 0, count = 0, names = 0;
    std::uint64_t directory = 0, table = 0;
    if (!image.Valid() || !image.Directory(kExportDirectory, rva, size) || !image.Offset(rva, directory)) return false;
    if (!image.Read32(directory + 24, count) || !image.Read32(directory + 32, names)) return false;
    if (count > kMostNames || !image.Offset(names, table)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameRva = 0;
        std::uint64_t text = 0;
        if (!image.Read32(table + 4ull * i, nameRva)) return false;
        // A name with a bad address is passed over, while an unreadable table entry ends the
        // search.
        if (image.Offset(nameRva, text) && image.TextAt(text, name)) return true;
    }
    return false;
}

bool PeHasVersionResource(const std::string& bytes) {
    const Image image(bytes);
    std::uint32_t rva = 0, size = 0, named = 0, numbered = 0;
    std::uint64_t root = 0;
    if (!image.Valid() || !image.Directory(kResourceDirectory, rva, size) || !image.Offset(rva, root)) return false;
    if (!image.Read16(root + 12, named) || !image.Read16(root + 14, numbered)) return false;
    // Named entries come first, so the search starts behind them: with one named and two numbered,
    // it reads at root + 24 and root + 32.
    for (std::uint32_t i = named; i < named + numbered; ++i) {
        std::uint32_t id = 0;
        if (!image.Read32(root + 16 + 8ull * i, id)) return false;
        if (id == kVersionResourceType) return true;
    }
    return false;
}

}  // namespace ovrin::cleanscript
