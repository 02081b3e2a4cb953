// Typing and deleting in a text field with bytes of any kind: the first byte is the maximum
// length (0 to 15 characters), the rest is typed in pieces with a backspace at every 0x01 byte.
// The field's text stays well-formed UTF-8 of one line, within its maximum, and deletes away.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/fake_assets.h"
#include "engine/textfield.h"
#include "engine/utf8.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Whether `s` is well-formed UTF-8 without NUL, decoded by code point rather than by the bit
// patterns the engine tests.
bool wellFormed(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) n = 1, cp = c;
        else if (c >= 0xC0 && c < 0xE0) n = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c < 0xF0) n = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c < 0xF8) n = 4, cp = c & 0x07;
        else return false;
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = cp << 6 | (b & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp == 0 || cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

void checkCharacters(const std::string& typed) {
    std::string joined;
    for (const std::string& ch : eng::utf8::characters(typed)) {
        check(!ch.empty() && ch.size() <= 4 && wellFormed(ch));
        joined += ch;
    }
    // What is kept is all of a well-formed text, and cleaning twice changes nothing.
    check(wellFormed(joined));
    if (wellFormed(typed)) check(joined == typed);
    check(eng::utf8::characters(joined) == eng::utf8::characters(typed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int maxLength = data[0] % 16;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    auto* field = layer->addChild(eng::TextField::create("type", "arial.ttf", 20));
    field->setMaxLength(maxLength);
    field->attach();

    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\x01', start);
        if (end == std::string::npos) end = input.size();
        const std::string piece = input.substr(start, end - start);
        checkCharacters(piece);
        field->insertText(piece);
        if (end < input.size()) field->deleteBackward();
        const std::string& text = field->text();
        check(wellFormed(text));
        check(text.find_first_of("\r\n") == std::string::npos);
        if (maxLength > 0) check(eng::utf8::length(text) <= static_cast<std::size_t>(maxLength));
        start = end + 1;
    }
    for (std::size_t n = eng::utf8::length(field->text()); n > 0; --n) field->deleteBackward();
    check(field->text().empty());
    return 0;
}
