// The engine's files on disk: images through SDL_image, fonts through SDL_ttf (with the built-in
// font standing in for one that cannot be used), particle descriptions, and sound files decoded
// through SDL_mixer, on the real audio device or, without one, on a silent mixer of its own.
// Fonts are read once and kept; a decoded sound until a scene goes while it is not playing (what
// is wrong with a sound that cannot be used is kept for the run). Of a picture its size (or its error) is kept for the
// run, its decoded pixels only until they are released: once the renderer has made a texture of
// them, or when no scene uses the file any more. Pixels asked for again are decoded again.
// A pack may hold its pictures drawn at twice the size in a folder `2x/` under the same names,
// for output that shows the design grid enlarged: their pixels are drawn, but a picture's size
// is always its own file's, so that every layout is the same with and without them.
// [x] PNG and JPEG pictures  [x] pictures at twice the size  [x] fonts  [x] particle descriptions
// [x] WAV, OGG and MP3 sounds
// [ ] archives or packed files  [ ] streamed music  [ ] loading off the main thread
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/assets.h"
#include "engine/sdl/fonts.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/silent_mixer.h"

namespace eng {

class SdlAssets : public Assets {
public:
    // Names are relative to `folder`; a name that leads out of it is refused.
    explicit SdlAssets(std::string folder);
    ~SdlAssets() override;
    SdlAssets(const SdlAssets&) = delete;
    SdlAssets& operator=(const SdlAssets&) = delete;

    Loaded<Size> imageSize(const std::string& file) override;
    // The font name may carry blanks around it ("BradBunR.ttf "): they are not part of the file.
    // A font that cannot be used is measured in the built-in font, with its error.
    Loaded<Size> textSize(const std::string& font, float size, const std::string& text) override;
    Loaded<ParticleDesc> particleDesc(const std::string& file) override;
    // "" when the file can be played: it is decoded, and an MP3 is checked to be whole. Without
    // an audio device open the first call opens the silent mixer; a MixerSound is made before.
    std::string soundError(const std::string& file) override;
    // From the decoded sound; 0 without a mixer or for a sound that cannot be used.
    double soundSeconds(const std::string& file) override;

    // The decoded picture, owned here until released; nullptr when the file is missing or broken.
    SDL_Surface* image(const std::string& file);
    // The picture's twin at twice the size, decoded and owned here until released; nullptr when
    // the pack has no `2x/` folder, or when the twin cannot be used and the picture itself is to
    // be drawn. The first time a twin fails, `fault` says why: "missing", "cannot decode: ...";
    // a twin decoded only part of the way is not used either.
    SDL_Surface* doubleImage(const std::string& file, std::string& fault);
    // Looks for the pack's `2x/` folder again, for a pack whose twins come after the start (a
    // browser brings them in later); true when it is there now and was not before.
    bool findDoubles();
    // Where the twin of a picture lies in the pack.
    static std::string doubleName(const std::string& file) { return "2x/" + file; }
    // Lets the decoded pixels of one picture and of its twin go; its size stays known.
    void releaseImage(const std::string& file);
    void keepOnlyImages(const std::set<std::string>& files) override;
    void releaseIdleSounds() override;
    // How many sounds are held decoded now.
    std::size_t decodedSounds() const;
    // How many pictures are held decoded now.
    std::size_t decodedImages() const;
    // The font that draws `text` at a size in points (rounded to whole points), owned here: the
    // named one, or the built-in font where textSize() measured in it; nullptr for a size below
    // one point.
    TTF_Font* font(const std::string& font, float size, const std::string& text);
    // `text` drawn white in the font font() gives, rasterised `scale` times as large (the output's
    // pixels per design unit), with the font's error in drawing it.
    FontBook::Rendered renderText(const std::string& font, float size, const std::string& text, float scale = 1) {
        const int points = static_cast<int>(std::lround(size));
        return fonts_.render(fontFile(font), points, text,
                             scale == 1 ? points : std::max(1, static_cast<int>(std::lround(size * scale))));
    }
    // The built-in font at a size in points, owned here; nullptr for a size below one point.
    TTF_Font* builtInFont(float size) { return fonts_.builtIn(static_cast<int>(std::lround(size))); }
    // The decoded sound, owned here; nullptr before any mixer is open or when it cannot be used.
    Mix_Chunk* sound(const std::string& file);

    const std::string& folder() const { return folder_; }

    // The file's path inside the folder, or "" with the reason in `error`.
    std::string resolve(const std::string& name, std::string& error) const;

private:
    struct Sound {
        ChunkPtr value;
        std::string error;
    };
    struct Picture {
        SurfacePtr pixels;
        std::optional<Size> size;  // none: the picture cannot be used
        std::string error;         // also set for a picture drawn as far as it decodes
    };
    // The picture's entry, decoded now if it is not known yet or was released.
    const Picture& loadImage(const std::string& file);
    const Sound& loadSound(const std::string& file);
    // "" when the file is there and readable, else what is wrong.
    std::string checkReadable(const std::string& file, std::string& path) const;

    std::string folder_;
    bool hasDoubles_ = false;                // the pack has a folder of pictures at twice the size
    std::map<std::string, Picture> images_;  // twins under their path in the pack, "2x/NAME"
    FontBook fonts_;
    std::map<std::string, Sound> sounds_;
    std::unique_ptr<SilentMixer> silent_;             // opened at the first sound without a device
    std::map<std::string, std::string> soundChecks_;  // readability, when no mixer opens at all
};

}  // namespace eng
