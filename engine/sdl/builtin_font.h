// The bytes of the font carried in the program (Comic Neue Bold, from Debian's fonts-comic-neue),
// made into a source file at build time.
// [x] one face at any size  [ ] other faces or weights
#pragma once

#include <cstddef>

namespace eng {

extern const unsigned char kBuiltInFontData[];
extern const std::size_t kBuiltInFontData_size;

}  // namespace eng
