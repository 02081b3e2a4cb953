#include "engine/random.h"

#include <cassert>

namespace eng {

int Random::randomInt(int lo, int hi) {
    assert(lo <= hi && "random_int needs lo <= hi");
    if (!queued_.empty()) {
        const auto v = static_cast<int>(queued_.front());
        queued_.pop_front();
        return v;
    }
    // Plain modulo on our own generator keeps sequences the same with every standard library.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<std::int64_t>(gen_() % span));
}

std::uint32_t Random::randomU32() {
    if (!queued_.empty()) {
        const auto v = static_cast<std::uint32_t>(queued_.front());
        queued_.pop_front();
        return v;
    }
    return static_cast<std::uint32_t>(gen_());
}

}  // namespace eng
