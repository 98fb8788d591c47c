// The program's operator new and delete. The model of a script is hundreds
// of thousands of small blocks (a token list per command, a text per long
// token); the system heap spends more on each of them than the parser does
// (under Wine about 150 ns and 8 bytes of header a block). Small blocks come
// from free lists by size instead, carved from 64 KB pages that each hold
// one size; larger blocks go to malloc as before.
//
// A block carries no header: the 64 KB page it lies in says whether it is
// one of ours and which size it has, so delete needs no size. Pages are
// never given back; the tool runs briefly and its peak is what counts.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

static_assert(sizeof(void*) == 4, "the page table covers a 32-bit address space");

constexpr std::size_t kStep = 8;        // sizes 8, 16, ... up to kLargestSmall
constexpr std::size_t kLargestSmall = 256;
constexpr std::size_t kClasses = kLargestSmall / kStep;
constexpr std::size_t kPageShift = 16;  // VirtualAlloc's 64 KB granularity
constexpr std::size_t kPageSize = std::size_t(1) << kPageShift;
constexpr std::size_t kPages = std::size_t(1) << (32 - kPageShift);
// Pages are taken from the system sixteen at a time: each call costs far
// more than the page, and pages not yet written take no memory.
constexpr std::size_t kBatchSize = 16 * kPageSize;

struct FreeBlock {
    FreeBlock* next;
};

// Zero-initialised, so usable before any constructor has run.
struct State {
    char* batch;             // the next unused page of the last batch
    std::size_t batchLeft;   // bytes left in it
    FreeBlock* freeList[kClasses];
    unsigned char pageClass[kPages];  // 0: not ours, else size class + 1
};
State g_heap;
std::atomic<long> g_lock{0};  // constant-initialised as well

// Held for a few instructions; a waiting thread gives up its time slice.
class Lock {
public:
    Lock() {
        while (g_lock.exchange(1, std::memory_order_acquire) != 0) Sleep(0);
    }
    ~Lock() { g_lock.store(0, std::memory_order_release); }
};

std::size_t PageOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p) >> kPageShift; }

char* TakePage() {
    if (g_heap.batchLeft == 0) {
        void* batch = VirtualAlloc(nullptr, kBatchSize, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (batch == nullptr) return nullptr;
        g_heap.batch = static_cast<char*>(batch);
        g_heap.batchLeft = kBatchSize;
    }
    char* page = g_heap.batch;
    g_heap.batch += kPageSize;
    g_heap.batchLeft -= kPageSize;
    return page;
}

// One fresh page cut into blocks of the class's size, all put on its list.
bool AddPage(std::size_t sizeClass) {
    char* page = TakePage();
    if (page == nullptr) return false;
    g_heap.pageClass[PageOf(page)] = static_cast<unsigned char>(sizeClass + 1);
    const std::size_t size = (sizeClass + 1) * kStep;
    FreeBlock* list = g_heap.freeList[sizeClass];
    for (std::size_t at = kPageSize / size * size; at >= size; at -= size) {
        FreeBlock* block = reinterpret_cast<FreeBlock*>(page + at - size);
        block->next = list;
        list = block;
    }
    g_heap.freeList[sizeClass] = list;
    return true;
}

void* Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargestSmall) return std::malloc(size);
    const std::size_t sizeClass = (size - 1) / kStep;
    Lock lock;
    if (g_heap.freeList[sizeClass] == nullptr && !AddPage(sizeClass)) return nullptr;
    FreeBlock* block = g_heap.freeList[sizeClass];
    g_heap.freeList[sizeClass] = block->next;
    return block;
}

void Release(void* p) {
    if (p == nullptr) return;
    const unsigned char mark = g_heap.pageClass[PageOf(p)];
    if (mark == 0) {
        std::free(p);
        return;
    }
    Lock lock;
    FreeBlock* block = static_cast<FreeBlock*>(p);
    block->next = g_heap.freeList[mark - 1];
    g_heap.freeList[mark - 1] = block;
}

void* AllocateOrThrow(std::size_t size) {
    for (;;) {
        if (void* p = Allocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
