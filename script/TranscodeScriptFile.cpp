// Buffered transfer: the bytes written and the points where the transfer
// stops (end of input, a read error, a short write) are those of a
// byte-at-a-time copy, without a system call per byte.
#include "script/TranscodeScriptFile.h"

#include <cstdint>
#include <vector>

#include "script/ScriptCodec.h"

namespace ovrin {

namespace {

constexpr DWORD kChunkSize = 64 * 1024;

DWORD ReadChunk(HANDLE source, std::uint8_t* buffer) {
    DWORD got = 0;
    if (!ReadFile(source, buffer, kChunkSize, &got, nullptr)) return 0;
    return got;
}

bool WriteAll(HANDLE target, const std::uint8_t* data, DWORD size) {
    if (size == 0) return true;
    DWORD written = 0;
    return WriteFile(target, data, size, &written, nullptr) && written == size;
}

void Decode(HANDLE source, HANDLE target, std::uint8_t* buffer) {
    ScriptDecoder decoder;
    for (;;) {
        DWORD got = ReadChunk(source, buffer);
        if (got == 0) return;
        std::size_t produced = decoder.Transform(buffer, got, buffer);
        if (!WriteAll(target, buffer, static_cast<DWORD>(produced))) return;
    }
}

void Encode(HANDLE source, HANDLE target, std::uint8_t* buffer) {
    ScriptEncoder encoder;
    const std::uint8_t header = encoder.Start(DrawScrambleSeed());
    if (!WriteAll(target, &header, 1)) return;
    for (;;) {
        DWORD got = ReadChunk(source, buffer);
        if (got == 0) return;
        encoder.Transform(buffer, got);
        if (!WriteAll(target, buffer, got)) return;
    }
}

}  // namespace

void TranscodeScriptFile(HANDLE source, HANDLE target, bool decode) {
    std::vector<std::uint8_t> buffer(kChunkSize);
    if (decode) Decode(source, target, buffer.data());
    else Encode(source, target, buffer.data());
}

}  // namespace ovrin
