// Just enough UTF-8 to count, cut and clean typed text by characters rather than bytes.
#pragma once

#include <string>
#include <vector>

namespace eng::utf8 {

// The well-formed characters of `s`, each as its byte sequence; malformed bytes are dropped.
std::vector<std::string> characters(const std::string& s);
std::size_t length(const std::string& s);

}  // namespace eng::utf8
