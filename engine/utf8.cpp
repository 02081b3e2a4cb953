/*
 * Splits a byte string into its well-formed UTF-8 characters in one pass and counts them by
 * measuring that split, so both agree on which bytes are dropped.
 */
#include "engine/utf8.h"

namespace eng::utf8 {

std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length check guards the loop below, which reads up to s[i + n - 1]. A zero byte is
        // refused too.
        bool ok = n > 0 && i + n <= s.size() && !(n == 1 && c == 0);
        for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (ok && n == 2) ok = c >= 0xC2;  // overlong forms
        if (ok && n == 3) {
            const auto c1 = static_cast<unsigned char>(s[i + 1]);
            ok = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogates
        }
        if (ok && n == 4) {
            const auto c1 = static_cast<unsigned char>(s[i + 1]);
            ok = c <= 0xF4 && !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
        }
        if (!ok) {
            // Only one byte is skipped, so 0xC3 0x41 loses the broken lead but keeps the A.
            ++i;
            continue;
        }
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t length(const std::string& s) { return characters(s).size(); }

}  // namespace eng::utf8
