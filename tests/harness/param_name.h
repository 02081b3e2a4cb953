// Names for the cases of a parameterised test: the case's own words, with every character a
// test name may not hold made '_'.
#pragma once

#include <cctype>
#include <string>

inline std::string paramName(std::string words) {
    for (char& ch : words)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return words;
}
