// What the draft reads from a program or library: its exported names and
// whether it holds a version resource, from the bytes alone, and nothing
// beyond the bytes whatever they claim.
#include <gtest/gtest.h>

#include "tests/native/PeImageBytes.h"
#include "tools/cleanscript/PeImage.h"

namespace ovrin::cleanscript {
namespace {

using test::PeImageBytes;
using test::Put32;

struct ImageCase {
    const char* name;
    std::string image;
    bool exportsRemoveDevice;
    bool hasVersion;
};

std::string WithPeOffset(std::string image, std::uint32_t offset) {
    Put32(image, 0x3C, offset);
    return image;
}

std::string WithNameCount(std::string image, std::uint32_t count) {
    Put32(image, 0x200 + 24, count);
    return image;
}

const ImageCase kCases[] = {
    {"driver library with a version", PeImageBytes({"AddDevice", "RemoveDevice"}, {3, 16}), true, true},
    {"library without the entry", PeImageBytes({"RemoveDevices", "removedevice", "Remove"}, {16}), false, true},
    {"program without resources", PeImageBytes({}, {}), false, false},
    {"icons but no version", PeImageBytes({"RemoveDevice"}, {3, 14}), true, false},
    {"not an image", std::string("MZ this is text, not a program"), false, false},
    {"empty file", std::string(), false, false},
    {"header offset beyond the file", WithPeOffset(PeImageBytes({"RemoveDevice"}, {16}), 0xFFFFFFF0u), false, false},
    {"more names than the section holds", WithNameCount(PeImageBytes({"X"}, {}), 0xFFFF), false, false},
};

TEST(PeImage, ReadsExportsAndVersionResourceFromTheBytes) {
    for (const ImageCase& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.exportsRemoveDevice, PeExportsName(row.image, "RemoveDevice"));
        EXPECT_EQ(row.hasVersion, PeHasVersionResource(row.image));
    }
}

// Every cut of a valid image: the reader must stay within what it got.
TEST(PeImage, TruncatedImagesReadNothingBeyondTheirEnd) {
    const std::string whole = PeImageBytes({"AddDevice", "RemoveDevice"}, {16});
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::string cut = whole.substr(0, length);
        PeExportsName(cut, "RemoveDevice");
        PeHasVersionResource(cut);
    }
    EXPECT_FALSE(PeExportsName(whole.substr(0, 0x100), "RemoveDevice"));
    EXPECT_TRUE(PeExportsName(whole, "RemoveDevice"));
}

}  // namespace
}  // namespace ovrin::cleanscript
