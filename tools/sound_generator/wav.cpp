/*
 * Converts between sample buffers and 16-bit PCM WAV files. Writing emits a fixed header followed
 * by the samples, all through the little-endian put helpers. Reading loads the whole file into
 * memory and walks its chunks until it has decoded the sample data, and it needs the format chunk
 * to come first.
 */
#include "tools/sound_generator/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace sound {
namespace {

void put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, uint32_t v) {
    put16(f, static_cast<uint16_t>(v & 0xffff));
    put16(f, static_cast<uint16_t>(v >> 16));
}
uint32_t get32(const unsigned char* p) {
    // The top byte is widened before shifting, as a value of 128 or more would overflow a signed
    // int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool writeWav(const std::string& path, const Buffer& samples) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk and 8 of data
    // header, so 100 samples give 236.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (float s : samples) {
        // Clamping first keeps loud samples from wrapping round to the opposite sign in 16 bits.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(f);
}

bool readWav(const std::string& path, Buffer& samples, int& rate) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)),
                                 std::istreambuf_iterator<char>());
    // A file that can't be opened reads as empty and is rejected here.
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4))
        return false;
    int channels = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size = get32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        // A chunk that claims more than the file holds is cut to the bytes present, so a truncated
        // recording still loads.
        size_t avail = std::min<size_t>(size, d.size() - pos - 8);
        if (!std::memcmp(&d[pos], "fmt ", 4) && avail >= 16) {
            channels = get16(body + 2);
            rate = static_cast<int>(get32(body + 4));
            bits = get16(body + 14);
        } else if (!std::memcmp(&d[pos], "data", 4)) {
            // Both stay 0 until a format chunk has been read, so data arriving before it is
            // refused.
            if (bits != 16 || channels < 1) return false;
            // Whole frames only; a partial one at the end is dropped.
            size_t frames = avail / (2 * static_cast<size_t>(channels));
            samples.resize(frames);
            for (size_t i = 0; i < frames; ++i)
                samples[i] =
                    static_cast<int16_t>(get16(body + i * 2 * static_cast<size_t>(channels))) /
                    32768.0f;
            return true;
        }
        // Chunks are padded to an even length: a size of 5 advances 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return false;
}

}  // namespace sound
