#include "engine/sdl/file_checks.h"

#include <array>
#include <cstdint>
#include <optional>

namespace eng {

namespace {

std::uint8_t at(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

constexpr std::size_t kId3v1Size = 128;

// The length of the MPEG audio frame whose header starts at `i`, 0 when there is none (or the
// header gives no length: a free-format stream, which is not followed).
std::size_t mpegFrameLength(std::string_view b, std::size_t i) {
    if (i + 4 > b.size() || at(b, i) != 0xff || (at(b, i + 1) & 0xe0) != 0xe0) return 0;
    const int version = (at(b, i + 1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (at(b, i + 1) >> 1) & 3;    // 1: III, 2: II, 3: I
    const int rateIndex = at(b, i + 2) >> 4, sampleIndex = (at(b, i + 2) >> 2) & 3;
    const int padding = (at(b, i + 2) >> 1) & 1;
    if (version == 1 || layer == 0 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) return 0;
    static constexpr std::array<std::array<int, 15>, 5> kKbps{{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2 and 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2 and 2.5, II, III
    }};
    static constexpr std::array<int, 3> kRates{44100, 48000, 32000};
    const bool one = version == 3;
    const int table = one ? 3 - layer : (layer == 3 ? 3 : 4);
    const long bitrate = kKbps[table][rateIndex] * 1000L;
    const long rate = kRates[sampleIndex] >> (one ? 0 : version == 2 ? 1 : 2);
    if (layer == 3) return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    const long perSample = layer == 1 && !one ? 72 : 144;
    return static_cast<std::size_t>(perSample * bitrate / rate + padding);
}

// The number of audio frames that the layer III frame at `i` announces when it is an Info (or
// Xing) frame, the silent first frame that LAME writes: after the header and the side
// information, its name, four bytes of flags and, with flag 1, the count of the frames after it.
// None for another frame, or one without the count.
std::optional<std::uint32_t> announcedFrames(std::string_view b, std::size_t i, std::size_t length) {
    if (((at(b, i + 1) >> 1) & 3) != 1) return std::nullopt;
    const bool one = ((at(b, i + 1) >> 3) & 3) == 3, mono = (at(b, i + 3) >> 6) == 3;
    const bool checksum = !(at(b, i + 1) & 1);
    const std::size_t tag = i + 4 + (checksum ? 2 : 0) + (one ? (mono ? 17 : 32) : (mono ? 9 : 17));
    if (tag + 12 > i + length) return std::nullopt;
    const std::string_view name = b.substr(tag, 4);
    if ((name != "Info" && name != "Xing") || !(at(b, tag + 7) & 1)) return std::nullopt;
    std::uint32_t frames = 0;
    for (std::size_t k = tag + 8; k < tag + 12; ++k) frames = frames << 8 | at(b, k);
    return frames;
}

}  // namespace

// Marker segments are walked by their lengths and entropy-coded data is scanned for the next
// marker, until the end-of-image marker; data that ends before it was cut short.
std::string jpegFault(std::string_view b) {
    if (b.size() < 3 || at(b, 0) != 0xff || at(b, 1) != 0xd8 || at(b, 2) != 0xff) return "";
    const std::string cut = "cannot decode: the JPEG data ends before the picture does";
    std::size_t i = 2;
    while (true) {
        if (i >= b.size()) return cut;
        if (at(b, i) != 0xff) return "";               // not a layout this check follows
        while (i < b.size() && at(b, i) == 0xff) ++i;  // a marker, after any fill bytes
        if (i >= b.size()) return cut;
        const std::uint8_t code = at(b, i++);
        if (code == 0xd9) return "";
        if (code == 0x01 || (code >= 0xd0 && code <= 0xd7)) continue;  // markers without a segment
        if (i + 2 > b.size()) return cut;
        const std::size_t length = static_cast<std::size_t>(at(b, i)) << 8 | at(b, i + 1);
        if (length < 2) return "cannot decode: a JPEG segment has a length below its own";
        i += length;
        if (i > b.size()) return cut;
        if (code != 0xda) continue;
        // Entropy-coded data: a 0xff is followed by 0 (a data byte) or a restart marker, else it
        // starts the next marker.
        while (true) {
            const auto ff = b.find('\xff', i);
            if (ff == std::string_view::npos || ff + 1 >= b.size()) return cut;
            const std::uint8_t next = at(b, ff + 1);
            if (next == 0 || (next >= 0xd0 && next <= 0xd7)) {
                i = ff + 2;
                continue;
            }
            i = ff;
            break;
        }
    }
}

// Frames are walked by the lengths in their headers, after an ID3v2 tag; a frame that runs past
// the end of the file was cut short, and so was a stream whose Info frame announces more frames
// than follow it (a cut between two frames). A walk that meets data other than a frame (junk)
// stops there without a verdict, as the decoder resynchronises over it; a closing ID3v1 tag ends
// the stream.
std::string mp3Fault(std::string_view b) {
    std::size_t i = 0;
    if (b.size() >= 10 && b.substr(0, 3) == "ID3") {
        const std::size_t tag = (static_cast<std::size_t>(at(b, 6) & 0x7f) << 21) | ((at(b, 7) & 0x7f) << 14) |
                                ((at(b, 8) & 0x7f) << 7) | (at(b, 9) & 0x7f);
        i = 10 + tag + ((at(b, 5) & 0x10) ? 10 : 0);
    }
    if (i >= b.size() || mpegFrameLength(b, i) == 0) return "";
    const std::string cut = "cannot decode: the MP3 data ends inside a frame";
    const std::size_t start = i;
    std::optional<std::uint32_t> announced;
    std::uint32_t frames = 0;
    while (i < b.size()) {
        if (b.size() - i < 4) return at(b, i) == 0xff ? cut : "";
        const std::size_t length = mpegFrameLength(b, i);
        if (length == 0) {
            if (b.size() - i == kId3v1Size && b.substr(i, 3) == "TAG") break;
            return "";
        }
        if (i + length > b.size()) return cut;
        if (i == start) announced = announcedFrames(b, i, length);
        if (i != start || !announced) ++frames;
        i += length;
    }
    if (announced && frames < *announced) return "cannot decode: the MP3 data ends before its last frame";
    return "";
}

}  // namespace eng
