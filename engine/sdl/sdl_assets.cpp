#include "engine/sdl/sdl_assets.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL_image.h>

namespace eng {

namespace {

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

void freeSurface(SDL_Surface* s) { SDL_FreeSurface(s); }
void closeFont(TTF_Font* f) { TTF_CloseFont(f); }
void freeChunk(Mix_Chunk* c) { Mix_FreeChunk(c); }

bool audioOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

}  // namespace

SdlAssets::SdlAssets(std::string folder) : folder_(std::move(folder)) {
    // Both are counted, so several asset sets (tests) can live one after another.
    TTF_Init();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlAssets::~SdlAssets() {
    images_.clear();
    fonts_.clear();
    sounds_.clear();
    TTF_Quit();
}

std::string SdlAssets::resolve(const std::string& name, std::string& error) const {
    const std::filesystem::path p(name);
    bool escapes = name.empty() || p.has_root_path();
    for (const auto& part : p)
        if (part == "..") escapes = true;
    if (escapes) {
        error = "not an asset name";
        return "";
    }
    return (std::filesystem::path(folder_) / p).string();
}

std::string SdlAssets::checkReadable(const std::string& file, std::string& path) const {
    std::string error;
    path = resolve(file, error);
    if (path.empty()) return error;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return "missing";
    if (!std::filesystem::is_regular_file(status)) return "not a file";
    if (!std::ifstream(path, std::ios::binary)) return "cannot read";
    return "";
}

const SdlAssets::Picture& SdlAssets::loadImage(const std::string& file) {
    const auto [it, added] = images_.try_emplace(file);
    Picture& p = it->second;
    if (p.pixels || !p.error.empty()) return p;
    std::string path;
    const std::string unreadable = checkReadable(file, path);
    if (!unreadable.empty()) {
        // A picture that was there before keeps its size; only its pixels are missing now.
        if (added) p.error = unreadable;
        return p;
    }
    p.pixels = {IMG_Load(path.c_str()), freeSurface};
    if (p.pixels)
        p.size = {static_cast<float>(p.pixels->w), static_cast<float>(p.pixels->h)};
    else if (added)
        p.error = std::string("cannot decode: ") + IMG_GetError();
    return p;
}

void SdlAssets::releaseImage(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end()) it->second.pixels.reset();
}

void SdlAssets::keepOnlyImages(const std::set<std::string>& files) {
    for (auto& [file, p] : images_)
        if (!files.contains(file)) p.pixels.reset();
}

std::size_t SdlAssets::decodedImages() const {
    std::size_t n = 0;
    for (const auto& [file, p] : images_) n += p.pixels != nullptr;
    return n;
}

const SdlAssets::Entry<TTF_Font>& SdlAssets::loadFont(const std::string& font, int points) {
    const auto key = std::make_pair(font, points);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    Entry<TTF_Font>& e = fonts_[key];
    std::string path;
    e.error = checkReadable(font, path);
    if (!e.error.empty()) return e;
    if (points <= 0) {
        e.error = "font size " + std::to_string(points) + " is not positive";
        return e;
    }
    e.value = {TTF_OpenFont(path.c_str(), points), closeFont};
    if (!e.value) e.error = std::string("cannot open font: ") + TTF_GetError();
    return e;
}

const SdlAssets::Entry<Mix_Chunk>& SdlAssets::loadSound(const std::string& file) {
    if (auto it = sounds_.find(file); it != sounds_.end()) return it->second;
    Entry<Mix_Chunk>& e = sounds_[file];
    std::string path;
    e.error = checkReadable(file, path);
    if (!e.error.empty()) return e;
    e.value = {Mix_LoadWAV(path.c_str()), freeChunk};
    if (!e.value) e.error = std::string("cannot decode: ") + Mix_GetError();
    return e;
}

Loaded<Size> SdlAssets::imageSize(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end() && it->second.error.empty()) return {it->second.size, ""};
    const Picture& p = loadImage(file);
    if (!p.error.empty()) return {std::nullopt, p.error};
    return {p.size, ""};
}

Loaded<Size> SdlAssets::textSize(const std::string& font, float size, const std::string& text) {
    const Entry<TTF_Font>& e = loadFont(trimmed(font), static_cast<int>(std::lround(size)));
    if (!e.value) return {std::nullopt, e.error};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(e.value.get(), text.c_str(), &w, &h) != 0)
        return {std::nullopt, std::string("cannot measure text: ") + TTF_GetError()};
    return {Size{static_cast<float>(w), static_cast<float>(h)}, ""};
}

Loaded<ParticleDesc> SdlAssets::particleDesc(const std::string& file) {
    std::string path;
    if (std::string error = checkReadable(file, path); !error.empty()) return {std::nullopt, error};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<ParticleDesc> desc = parseParticleDesc(text.str(), error);
    if (!desc) return {std::nullopt, error};
    return {desc, ""};
}

std::string SdlAssets::soundError(const std::string& file) {
    if (audioOpen()) return loadSound(file).error;
    if (auto it = soundChecks_.find(file); it != soundChecks_.end()) return it->second;
    std::string path;
    return soundChecks_[file] = checkReadable(file, path);
}

SDL_Surface* SdlAssets::image(const std::string& file) { return loadImage(file).pixels.get(); }

TTF_Font* SdlAssets::font(const std::string& font, float size) {
    return loadFont(trimmed(font), static_cast<int>(std::lround(size))).value.get();
}

Mix_Chunk* SdlAssets::sound(const std::string& file) {
    if (!audioOpen()) return nullptr;
    return loadSound(file).value.get();
}

}  // namespace eng
