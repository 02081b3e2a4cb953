// Checks for faults that the decoders pass over quietly: a JPEG or an MP3 file cut short still
// decodes, to a picture grey below the cut or a sound that stops early. Each check looks only at
// the file's structure, without decoding it, and returns "" for a whole file or for data it does
// not know, else what is wrong in the words of a decoder error. An MP3 cut between two frames is
// found only when its first frame announces the frame count (the Info frame LAME writes).
// [x] JPEG cut short  [x] MP3 cut inside a frame  [x] MP3 cut between frames, with a frame count
// [ ] other formats
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::string jpegFault(std::string_view bytes);
std::string mp3Fault(std::string_view bytes);

}  // namespace eng
