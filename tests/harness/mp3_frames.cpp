/*
 * Walks from header to header, computing each frame's length to find the next, and stops at the
 * first header that does not fit.
 */
#include "harness/mp3_frames.h"

#include <array>
#include <cstdint>

std::vector<std::size_t> mp3FrameStarts(const std::string& mp3) {
    static constexpr std::array<int, 15> kKbps{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(mp3[i]); };
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i + 4 <= mp3.size();) {
        // Sync, MPEG-2, layer III; a bitrate; 22050 Hz.
        if (byte(i) != 0xff || (byte(i + 1) & 0xfe) != 0xf2) break;
        const int rate = byte(i + 2) >> 4;
        if (rate == 0 || rate == 15 || ((byte(i + 2) >> 2) & 3) != 0) break;
        starts.push_back(i);
        // Integer division drops the fraction: at 64 kbit/s, 4608000 / 22050 gives 208 bytes, or
        // 209 with the padding bit set.
        i += 72 * kKbps[rate] * 1000 / 22050 + ((byte(i + 2) >> 1) & 1);
    }
    return starts;
}
