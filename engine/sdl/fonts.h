// The fonts of the asset folder at the sizes asked for, and the font built into the program that
// stands in, at the same size, for a file that cannot be opened or measured and for a text whose
// glyphs the file cannot draw, so that no text is measured empty or drawn invisible.
// [x] TrueType and OpenType files  [x] glyph coverage per text  [x] built-in stand-in
// [ ] font fallback chains  [ ] shaping of complex scripts
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "engine/geometry.h"
#include "engine/sdl/sdl_handles.h"

namespace eng {

class FontBook {
public:
    // The path of an asset file, or "" with what is wrong in `error`.
    using Finder = std::function<std::string(const std::string& file, std::string& error)>;

    explicit FontBook(Finder find);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // A font to draw with: the file's own, or the built-in one with the file's fault in `error`.
    struct Choice {
        TTF_Font* font = nullptr;  // null for a size that is not positive, or when the built-in font cannot be opened
        std::string error;
    };
    // The font that draws `text` in `file` (a name without blanks around it) at `points`.
    Choice choose(const std::string& file, int points, const std::string& text);
    // The size of `text` in the font choose() gives, with the file's fault in the error.
    struct Measured {
        std::optional<Size> size;
        std::string error;
    };
    Measured measure(const std::string& file, int points, const std::string& text);
    // `text` drawn white in the font choose() gives at `points`, rasterised at `rasterPoints`
    // (the size it covers on the output), with what went wrong in the error. A file's font that
    // fails to draw at either size is given up at both: from then on the built-in one stands in
    // for it, in measuring as in drawing.
    struct Rendered {
        SurfacePtr surface;
        std::string error;
    };
    Rendered render(const std::string& file, int points, const std::string& text, int rasterPoints);
    // The built-in font at `points`; null for a size that is not positive, or when it cannot be opened.
    TTF_Font* builtIn(int points);

private:
    struct Face {
        FontPtr font;
        std::string error;               // why the file cannot be used at all
        std::map<char32_t, bool> drawn;  // whether each character checked so far has its glyph
    };
    Face& face(const std::string& file, int points);
    // From now on the built-in font stands in for the file at `points`.
    void giveUp(const std::string& file, int points, const std::string& error);
    // "" when the face draws every character of `text`, else which one it cannot.
    std::string undrawable(Face& face, const std::string& text);

    Finder find_;
    std::map<std::pair<std::string, int>, Face> faces_;
    std::map<int, FontPtr> builtIn_;
};

}  // namespace eng
