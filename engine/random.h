// The one seeded random generator of the game. Tests seed it or queue the next values.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace eng {

class Random {
public:
    void seed(std::uint32_t s) { gen_.seed(s); }
    // Inclusive on both bounds. A queued value is returned as it stands.
    int randomInt(int lo, int hi);
    std::uint32_t randomU32();
    // The next calls of either kind return these values, in order, before drawing again.
    void queue(std::int64_t value) { queued_.push_back(value); }
    std::size_t queued() const { return queued_.size(); }

private:
    std::mt19937 gen_{5489u};
    std::deque<std::int64_t> queued_;
};

}  // namespace eng
