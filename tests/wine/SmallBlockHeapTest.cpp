// The program's operator new: blocks of every small size and some large
// ones, from two threads at once, never overlap and keep what was written
// into them, also after frees in another order and new allocations.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ovrin {
namespace {

struct Block {
    unsigned char* data;
    std::size_t size;
    unsigned char fill;
};

// Allocates `count` blocks of sizes 1 to 300 (and every 50th of 5,000),
// frees every third, allocates again; false when any block lost its bytes.
bool Churn(unsigned seed, int count) {
    std::vector<Block> blocks;
    auto add = [&](int i) {
        const std::size_t size = i % 50 == 0 ? 5000 : 1 + (i * 7 + seed) % 300;
        const unsigned char fill = static_cast<unsigned char>(i * 31 + seed);
        unsigned char* data = new unsigned char[size];
        std::memset(data, fill, size);
        blocks.push_back({data, size, fill});
    };
    for (int i = 0; i < count; ++i) add(i);
    for (std::size_t i = 0; i < blocks.size(); i += 3) {
        delete[] blocks[i].data;
        blocks[i].data = nullptr;
    }
    for (int i = count; i < count + count / 3; ++i) add(i);
    bool intact = true;
    for (const Block& b : blocks) {
        if (b.data == nullptr) continue;
        intact = intact && std::all_of(b.data, b.data + b.size, [&](unsigned char c) { return c == b.fill; });
    }
    for (const Block& b : blocks) delete[] b.data;
    return intact;
}

DWORD WINAPI ChurnThread(LPVOID result) {
    *static_cast<bool*>(result) = Churn(7, 40000);
    return 0;
}

TEST(SmallBlockHeap, BlocksKeepTheirBytesAcrossThreads) {
    bool otherIntact = false;
    DWORD id = 0;
    HANDLE other = CreateThread(nullptr, 0, &ChurnThread, &otherIntact, 0, &id);
    ASSERT_NE(other, nullptr);
    const bool intact = Churn(3, 40000);
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
    EXPECT_TRUE(intact);
    EXPECT_TRUE(otherIntact);
}

TEST(SmallBlockHeap, BlocksOfOneSizeNeverOverlap) {
    for (std::size_t size : {1u, 8u, 9u, 24u, 255u, 256u, 257u}) {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 20000; ++i) blocks.emplace_back(new char[size]);
        std::vector<const char*> starts;
        for (const auto& b : blocks) starts.push_back(b.get());
        std::sort(starts.begin(), starts.end());
        for (std::size_t i = 1; i < starts.size(); ++i) {
            ASSERT_GE(static_cast<std::size_t>(starts[i] - starts[i - 1]), size) << "size " << size;
        }
    }
}

}  // namespace
}  // namespace ovrin
