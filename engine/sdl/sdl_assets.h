// The engine's files on disk: images through SDL_image, fonts through SDL_ttf, particle
// descriptions, and sound files (decoded through SDL_mixer once an audio device is open). Fonts
// and sounds are read once and kept. Of a picture its size (or its error) is kept for the run,
// its decoded pixels only until they are released: once the renderer has made a texture of
// them, or when no scene uses the file any more. Pixels asked for again are decoded again.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "engine/assets.h"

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
    Loaded<Size> textSize(const std::string& font, float size, const std::string& text) override;
    Loaded<ParticleDesc> particleDesc(const std::string& file) override;
    // "" when the file can be played. With an audio device open the file is also decoded.
    std::string soundError(const std::string& file) override;

    // The decoded picture, owned here until released; nullptr when the file is missing or broken.
    SDL_Surface* image(const std::string& file);
    // Lets the decoded pixels of one picture go; its size stays known.
    void releaseImage(const std::string& file);
    void keepOnlyImages(const std::set<std::string>& files) override;
    // How many pictures are held decoded now.
    std::size_t decodedImages() const;
    // The font at a size in points (rounded to whole points), owned here; nullptr when it cannot
    // be opened.
    TTF_Font* font(const std::string& font, float size);
    // The decoded sound, owned here; nullptr without an audio device or when it cannot be used.
    Mix_Chunk* sound(const std::string& file);

    const std::string& folder() const { return folder_; }

    // The file's path inside the folder, or "" with the reason in `error`.
    std::string resolve(const std::string& name, std::string& error) const;

private:
    template <class T>
    struct Entry {
        std::unique_ptr<T, void (*)(T*)> value{nullptr, nullptr};
        std::string error;
    };
    struct Picture {
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels{nullptr, nullptr};
        Size size;
        std::string error;
    };
    // The picture's entry, decoded now if it is not known yet or was released.
    const Picture& loadImage(const std::string& file);
    const Entry<TTF_Font>& loadFont(const std::string& font, int points);
    const Entry<Mix_Chunk>& loadSound(const std::string& file);
    // "" when the file is there and readable, else what is wrong.
    std::string checkReadable(const std::string& file, std::string& path) const;

    std::string folder_;
    std::map<std::string, Picture> images_;
    std::map<std::pair<std::string, int>, Entry<TTF_Font>> fonts_;
    std::map<std::string, Entry<Mix_Chunk>> sounds_;
    std::map<std::string, std::string> soundChecks_;  // readability of sounds without a device
};

}  // namespace eng
