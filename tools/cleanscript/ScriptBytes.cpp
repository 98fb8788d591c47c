/*
 * Converts whole script files between stored and readable form by running the codec over copies in
 * memory.
 */
#include "tools/cleanscript/ScriptBytes.h"

#include "script/ScriptCodec.h"

namespace ovrin::cleanscript {

namespace {

std::uint8_t* Data(std::string& bytes) { return reinterpret_cast<std::uint8_t*>(bytes.data()); }

}  // namespace

std::string DecodeScriptBytes(const std::string& file) {
    std::string in = file;
    std::string out(file.size(), '\0');
    ScriptDecoder decoder;
    // The buffer starts at the input's size and is cut to the count the decoder returns.
    out.resize(decoder.Transform(Data(in), in.size(), Data(out)));
    return out;
}

std::string EncodeScriptBytes(const std::string& text, std::uint8_t seed) {
    ScriptEncoder encoder;
    // Start yields the header byte and comes before Transform, which scrambles the body in place.
    std::string out(1, static_cast<char>(encoder.Start(seed)));
    std::string body = text;
    encoder.Transform(Data(body), body.size());
    return out + body;
}

bool StartsScrambled(const std::string& file) {
    return !file.empty() && !IsPrintableByte(static_cast<std::uint8_t>(file[0]));
}

}  // namespace ovrin::cleanscript
