#include "script/TokenArena.h"

#include <utility>

// Under AddressSanitizer the room not yet kept is marked unaddressable, so
// a read or write past a command's text into it is reported as it would
// be past a block of its own; the next command's text is not guarded.
#if defined(__SANITIZE_ADDRESS__)
#define OVRIN_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVRIN_ARENA_ASAN 1
#endif
#endif

#ifdef OVRIN_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#define OVRIN_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define OVRIN_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define OVRIN_POISON(at, size) ((void)(at), (void)(size))
#define OVRIN_UNPOISON(at, size) ((void)(at), (void)(size))
#endif

namespace ovrin {

namespace {

// Small scripts take a small first block; large ones soon reach blocks of
// the size the loader reads its file in.
constexpr std::size_t kFirstBlockSize = 4 * 1024;
constexpr std::size_t kLargestBlockSize = 64 * 1024;

}  // namespace

TokenArena::TokenArena(TokenArena&& other) noexcept
    : blocks_(std::move(other.blocks_)),
      free_(std::exchange(other.free_, nullptr)),
      freeSize_(std::exchange(other.freeSize_, 0)) {
    other.blocks_.clear();
}

TokenArena::~TokenArena() {
    for (const Block& block : blocks_) OVRIN_UNPOISON(block.bytes.get(), block.size);
}

char* TokenArena::Room(std::size_t size) {
    if (size > freeSize_) AddBlock(size);
    OVRIN_UNPOISON(free_, size);
    return free_;
}

void TokenArena::Keep(std::size_t used) {
    if (used > freeSize_) used = freeSize_;
    free_ += used;
    freeSize_ -= used;
    OVRIN_POISON(free_, freeSize_);
}

// The room left in the block before is given up: it is smaller than what
// was asked, which is at most one line's worth.
void TokenArena::AddBlock(std::size_t atLeast) {
    std::size_t size = blocks_.empty() ? kFirstBlockSize : blocks_.back().size * 2;
    if (size > kLargestBlockSize) size = kLargestBlockSize;
    if (size < atLeast) size = atLeast;
    blocks_.push_back({std::unique_ptr<char[]>(new char[size]), size});
    free_ = blocks_.back().bytes.get();
    freeSize_ = size;
    OVRIN_POISON(free_, freeSize_);
}

}  // namespace ovrin
