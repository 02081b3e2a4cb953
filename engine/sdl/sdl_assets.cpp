#include "engine/sdl/sdl_assets.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/sdl/file_checks.h"

namespace eng {

namespace {

// Asset sets alive: SDL_image's decoders start with the first and stop with the last, so that
// several sets (tests) can live one after another or side by side.
int imageLibraryUsers = 0;

bool audioOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

// The file at `path` opened for reading, closed when the handle goes. C's files rather than C++
// streams: the streams would bring the whole locale machinery into the browser's program.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
File openFile(const std::string& path) { return File(std::fopen(path.c_str(), "rb"), &std::fclose); }

// The whole file, or nothing when it cannot be read. Pictures and sounds are decoded from these
// bytes, and their structure checked on the same bytes, so each file is read once.
std::optional<std::string> contents(const std::string& path) {
    const File in = openFile(path);
    if (!in) return std::nullopt;
    std::string bytes;
    char block[16384];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in.get())) > 0;) bytes.append(block, n);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

// A stream over the bytes of the file at `path`, for the decoders. SDL refuses a stream over no
// bytes, so an empty file is opened itself, and the decoder says what is wrong with it as it
// would for any file.
SDL_RWops* stream(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) return SDL_RWFromFile(path.c_str(), "rb");
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

SdlAssets::SdlAssets(std::string folder)
    : folder_(std::move(folder)), fonts_([this](const std::string& file, std::string& error) {
          std::string path;
          error = checkReadable(file, path);
          return error.empty() ? path : std::string();
      }) {
    if (imageLibraryUsers++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    findDoubles();
}

bool SdlAssets::findDoubles() {
    if (hasDoubles_) return false;
    std::error_code ec;
    hasDoubles_ = std::filesystem::is_directory(std::filesystem::path(folder_) / doubleName(""), ec);
    return hasDoubles_;
}

SdlAssets::~SdlAssets() {
    images_.clear();
    sounds_.clear();
    if (--imageLibraryUsers == 0) IMG_Quit();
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
    if (!openFile(path)) return "cannot read";
    return "";
}

const SdlAssets::Picture& SdlAssets::loadImage(const std::string& file) {
    const auto [it, added] = images_.try_emplace(file);
    Picture& p = it->second;
    if (p.pixels || (!added && !p.size)) return p;  // decoded now, or known not to be usable
    std::string path;
    const std::string unreadable = checkReadable(file, path);
    if (!unreadable.empty()) {
        // A picture that was there before keeps its size; only its pixels are missing now.
        if (added) p.error = unreadable;
        return p;
    }
    const std::optional<std::string> bytes = contents(path);
    if (!bytes) {
        if (added) p.error = "cannot read";
        return p;
    }
    // The type named by the extension, as when decoding from the file's name.
    const std::size_t dot = path.rfind('.');
    const std::string type = dot == std::string::npos ? "" : path.substr(dot + 1);
    p.pixels.reset(IMG_LoadTyped_RW(stream(path, *bytes), 1, type.empty() ? nullptr : type.c_str()));
    if (!p.pixels) {
        if (added) p.error = std::string("cannot decode: ") + IMG_GetError();
        return p;
    }
    p.size = Size{static_cast<float>(p.pixels->w), static_cast<float>(p.pixels->h)};
    // Drawn as far as it decodes, and reported.
    if (added) p.error = jpegFault(*bytes);
    return p;
}

void SdlAssets::releaseImage(const std::string& file) {
    for (const std::string& name : {file, doubleName(file)})
        if (auto it = images_.find(name); it != images_.end()) it->second.pixels.reset();
}

void SdlAssets::keepOnlyImages(const std::set<std::string>& files) {
    for (auto& [file, p] : images_)
        if (!files.contains(file)) p.pixels.reset();
}

// The decoded sounds of a whole tour would otherwise add up: every spoken word of every screen.
void SdlAssets::releaseIdleSounds() {
    std::set<const Mix_Chunk*> playing;
    if (audioOpen())
        for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c)
            if (Mix_Playing(c)) playing.insert(Mix_GetChunk(c));
    std::erase_if(sounds_, [&](const auto& e) { return e.second.value && !playing.contains(e.second.value.get()); });
}

std::size_t SdlAssets::decodedSounds() const {
    std::size_t n = 0;
    for (const auto& [file, s] : sounds_) n += s.value != nullptr;
    return n;
}

std::size_t SdlAssets::decodedImages() const {
    std::size_t n = 0;
    for (const auto& [file, p] : images_) n += p.pixels != nullptr;
    return n;
}

const SdlAssets::Sound& SdlAssets::loadSound(const std::string& file) {
    if (auto it = sounds_.find(file); it != sounds_.end()) return it->second;
    Sound& e = sounds_[file];
    std::string path;
    e.error = checkReadable(file, path);
    if (!e.error.empty()) return e;
    const std::optional<std::string> bytes = contents(path);
    if (!bytes) {
        e.error = "cannot read";
        return e;
    }
    // The frame check comes first: the decoder refuses a stream of one or two frames in words of
    // its own, and a sound cut short is not played however short it is.
    if (std::string fault = mp3Fault(*bytes); !fault.empty()) {
        e.error = fault;
        return e;
    }
    e.value.reset(Mix_LoadWAV_RW(stream(path, *bytes), 1));
    if (!e.value) e.error = std::string("cannot decode: ") + Mix_GetError();
    return e;
}

Loaded<Size> SdlAssets::imageSize(const std::string& file) {
    // A known picture is measured without decoding it again.
    const auto it = images_.find(file);
    const Picture& p = it != images_.end() ? it->second : loadImage(file);
    if (!p.size) return {std::nullopt, p.error};
    return {*p.size, p.error};
}

Loaded<Size> SdlAssets::textSize(const std::string& font, float size, const std::string& text) {
    FontBook::Measured m = fonts_.measure(fontFile(font), static_cast<int>(std::lround(size)), text);
    return {m.size, m.error};
}

Loaded<ParticleDesc> SdlAssets::particleDesc(const std::string& file) {
    std::string path;
    if (std::string error = checkReadable(file, path); !error.empty()) return {std::nullopt, error};
    std::string error;
    std::optional<ParticleDesc> desc = parseParticleDesc(contents(path).value_or(std::string()), error);
    if (!desc) return {std::nullopt, error};
    return {desc, ""};
}

std::string SdlAssets::soundError(const std::string& file) {
    if (!audioOpen() && !silent_) {
        silent_ = std::make_unique<SilentMixer>();
        if (!silent_->isOpen() && Engine::exists())
            Engine::get().logLine("sound", "cannot decode sounds without an audio device: " + silent_->error());
    }
    if (audioOpen()) return loadSound(file).error;
    if (auto it = soundChecks_.find(file); it != soundChecks_.end()) return it->second;
    std::string path;
    return soundChecks_[file] = checkReadable(file, path);
}

SDL_Surface* SdlAssets::image(const std::string& file) { return loadImage(file).pixels.get(); }

SDL_Surface* SdlAssets::doubleImage(const std::string& file, std::string& fault) {
    if (!hasDoubles_) return nullptr;
    const std::string name = doubleName(file);
    const bool known = images_.contains(name);
    const Picture& p = loadImage(name);
    if (p.error.empty()) return p.pixels.get();
    if (!known) fault = p.error;
    images_.find(name)->second.pixels.reset();
    return nullptr;
}

TTF_Font* SdlAssets::font(const std::string& font, float size, const std::string& text) {
    return fonts_.choose(fontFile(font), static_cast<int>(std::lround(size)), text).font;
}

double SdlAssets::soundSeconds(const std::string& file) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return 0;
    const Mix_Chunk* chunk = sound(file);
    if (!chunk) return 0;
    const double bytesPerSecond = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return chunk->alen / bytesPerSecond;
}

Mix_Chunk* SdlAssets::sound(const std::string& file) {
    if (!audioOpen()) return nullptr;
    return loadSound(file).value.get();
}

}  // namespace eng
