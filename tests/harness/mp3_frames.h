// Where the frames of the pack's MP3 files begin, to cut them between two frames: the pack's
// sounds are MPEG-2 layer III at 22050 Hz, whose frame length follows from the bitrate and the
// padding bit of each frame's header.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The offsets of the frames, in order, as far as they follow one another from the start of
// `mp3`; empty when it does not start with such a frame.
std::vector<std::size_t> mp3FrameStarts(const std::string& mp3);
