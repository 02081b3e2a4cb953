#include "engine/sdl/fonts.h"

#include "engine/sdl/builtin_font.h"
#include "engine/utf8.h"

namespace eng {

namespace {

// The code point of one well-formed UTF-8 sequence.
char32_t codePoint(const std::string& ch) {
    const auto byte = [&ch](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1f) << 6 | (byte(1) & 0x3f);
    case 3: return (byte(0) & 0x0f) << 12 | (byte(1) & 0x3f) << 6 | (byte(2) & 0x3f);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3f) << 12 | (byte(2) & 0x3f) << 6 | (byte(3) & 0x3f);
    }
}

// Blanks, controls and the characters that are drawn without ink by design: no font is at
// fault for leaving them empty.
bool inkless(char32_t c) {
    const auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
    return c <= 0x20 || in(0x7f, 0xa0) || c == 0xad || c == 0x34f || in(0x115f, 0x1160) || c == 0x1680 ||
           in(0x180b, 0x180e) || in(0x2000, 0x200f) || in(0x2028, 0x202f) || in(0x205f, 0x206f) || c == 0x3000 ||
           c == 0x3164 || in(0xfe00, 0xfe0f) || c == 0xfeff || c == 0xffa0 || in(0xfff0, 0xfff8) ||
           in(0xe0000, 0xe0fff);
}

// Whether the font draws the character with some ink. A character the font does not have is
// drawn as its missing-glyph box, which is no fault of the file; one it has but whose outline is
// empty or cannot be read (the file was cut short) is.
bool drawsWithInk(TTF_Font* font, char32_t c) {
    if (!TTF_GlyphIsProvided32(font, c)) return true;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    return maxX > minX && maxY > minY;
}

}  // namespace

// SDL_ttf counts its users, so several books (tests) can live one after another.
FontBook::FontBook(Finder find) : find_(std::move(find)) { TTF_Init(); }

FontBook::~FontBook() {
    faces_.clear();
    builtIn_.clear();
    TTF_Quit();
}

FontBook::Face& FontBook::face(const std::string& file, int points) {
    const auto key = std::make_pair(file, points);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    Face& f = faces_[key];
    const std::string path = find_(file, f.error);
    if (path.empty()) return f;
    if (points <= 0) {
        f.error = "font size " + std::to_string(points) + " is not positive";
        return f;
    }
    f.font.reset(TTF_OpenFont(path.c_str(), points));
    if (!f.font) f.error = std::string("cannot open font: ") + TTF_GetError();
    return f;
}

std::string FontBook::undrawable(Face& face, const std::string& text) {
    for (const std::string& ch : utf8::characters(text)) {
        const char32_t c = codePoint(ch);
        if (inkless(c)) continue;
        auto [it, fresh] = face.drawn.try_emplace(c, true);
        if (fresh) it->second = drawsWithInk(face.font.get(), c);
        if (!it->second) return "cannot render the glyph of \"" + ch + "\"";
    }
    return "";
}

TTF_Font* FontBook::builtIn(int points) {
    if (points <= 0) return nullptr;
    if (auto it = builtIn_.find(points); it != builtIn_.end()) return it->second.get();
    SDL_RWops* data = SDL_RWFromConstMem(kBuiltInFontData, static_cast<int>(kBuiltInFontData_size));
    FontPtr font(data ? TTF_OpenFontRW(data, 1, points) : nullptr);
    return builtIn_.emplace(points, std::move(font)).first->second.get();
}

FontBook::Choice FontBook::choose(const std::string& file, int points, const std::string& text) {
    Face& f = face(file, points);
    if (!f.error.empty()) return {builtIn(points), f.error};
    if (std::string fault = undrawable(f, text); !fault.empty()) return {builtIn(points), fault};
    return {f.font.get(), ""};
}

FontBook::Measured FontBook::measure(const std::string& file, int points, const std::string& text) {
    const Choice c = choose(file, points, text);
    if (!c.font) return {std::nullopt, c.error};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(c.font, text.c_str(), &w, &h) == 0)
        return {Size{static_cast<float>(w), static_cast<float>(h)}, c.error};
    if (c.error.empty()) {
        // The file's font cannot measure: from now on the built-in one stands in for it.
        Face& f = face(file, points);
        f.error = std::string("cannot measure text: ") + TTF_GetError();
        f.font.reset();
        return measure(file, points, text);
    }
    return {std::nullopt, c.error};
}

void FontBook::giveUp(const std::string& file, int points, const std::string& error) {
    Face& f = face(file, points);
    f.error = error;
    f.font.reset();
}

FontBook::Rendered FontBook::render(const std::string& file, int points, const std::string& text, int rasterPoints) {
    const Choice measured = choose(file, points, text);
    if (!measured.font) return {};
    // The face that measured the text draws it, at the output's size: the file's own or the
    // built-in one.
    const Choice drawing = rasterPoints == points   ? measured
                           : measured.error.empty() ? choose(file, rasterPoints, text)
                                                    : Choice{builtIn(rasterPoints), measured.error};
    if (!drawing.font) return {};
    std::string error = measured.error.empty() ? drawing.error : "";
    if (error.empty()) {
        if (SurfacePtr s{TTF_RenderUTF8_Blended(drawing.font, text.c_str(), {255, 255, 255, 255})})
            return {std::move(s), ""};
        error = std::string("cannot render text: ") + TTF_GetError();
    }
    if (!measured.error.empty()) return {nullptr, error};  // the built-in font fails too
    giveUp(file, points, error);
    if (rasterPoints != points) giveUp(file, rasterPoints, error);
    return {render(file, points, text, rasterPoints).surface, error};
}

}  // namespace eng
