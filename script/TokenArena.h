// Room for the token texts of a script's commands: a few large blocks,
// owned by the script, instead of one allocation per command. A script of
// hundreds of thousands of commands then costs a few hundred allocations,
// and the texts lie one after another as the script has them.
//
// The parser asks for room enough for the longest command a line can hold,
// packs the command into it and keeps what it used; the rest is offered to
// the next command. Nothing is freed before the arena goes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ovrin {

class TokenArena {
public:
    TokenArena() = default;
    // The texts of a copied script are copied into blocks of their own (a
    // TokenList copies what it refers to), so a copy starts empty; the
    // blocks of the arena copied from stay with the lists that refer to them.
    TokenArena(const TokenArena&) {}
    TokenArena(TokenArena&& other) noexcept;
    // Lists refer into the blocks: an assignment would take them away.
    TokenArena& operator=(const TokenArena&) = delete;
    TokenArena& operator=(TokenArena&&) = delete;
    ~TokenArena();

    // At least `size` bytes to write into, valid until the next call; the
    // bytes after the last that Keep takes are offered again.
    char* Room(std::size_t size);
    // Keeps the first `used` bytes of the room last given.
    void Keep(std::size_t used);

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size;
    };

    void AddBlock(std::size_t atLeast);

    std::vector<Block> blocks_;
    char* free_ = nullptr;  // the newest block's room
    std::size_t freeSize_ = 0;
};

}  // namespace ovrin
