/*
 * Draws engine frames into a surface in memory with SDL's software renderer, reads single pixels
 * back and saves the picture as a PNG. The constructor makes the surface, the SDL renderer and the
 * Renderer in that order and stops at the first failure with error_ set, so a non-null renderer_
 * means that all three exist. Saving first encodes the surface into a byte vector through
 * SDL_RWops callbacks and opens the file only once that has succeeded, so a failed encoding leaves
 * an existing file untouched.
 */
#include "engine/sdl/offscreen.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_assets.h"

namespace eng {

namespace {

// A growing buffer that SDL_image writes into, so that the encoding and the file are checked
// apart: the library does not report every failed write to a file.
struct MemoryOut {
    std::vector<unsigned char> bytes;
    // The write position. A seek may put it past the end of the bytes; the next write then fills
    // the gap with zeros.
    std::size_t at = 0;
};

MemoryOut& memoryOf(SDL_RWops* rw) { return *static_cast<MemoryOut*>(rw->hidden.unknown.data1); }

Sint64 memorySize(SDL_RWops* rw) { return static_cast<Sint64>(memoryOf(rw).bytes.size()); }

Sint64 memorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryOut& m = memoryOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                : static_cast<Sint64>(m.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    m.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(m.at);
}

size_t memoryRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t memoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryOut& m = memoryOf(rw);
    const std::size_t n = size * count;
    if (n == 0) return count;
    // Only ever grows, so a write after a seek back replaces bytes in place: with 100 bytes held,
    // 4 written at 8 leave 100, while 4 written at 98 make 102.
    if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
    std::memcpy(m.bytes.data() + m.at, data, n);
    m.at += n;
    return count;
}

// Frees only the SDL_RWops: the MemoryOut is a local of encodePng, which still reads its bytes
// after the close.
int memoryClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The PNG encoding of the surface, or false with the library's reason.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& png, std::string& error) {
    MemoryOut out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = memorySize;
    rw->seek = memorySeek;
    rw->read = memoryRead;
    rw->write = memoryWrite;
    rw->close = memoryClose;
    // The 1 has SDL_image close rw, through memoryClose, so rw must not be touched or freed
    // afterwards.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || out.bytes.empty()) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    png = std::move(out.bytes);
    return true;
}

// Writes the bytes to the file, every step checked: a full disk shows at the write, the flush
// or the close.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::string("cannot save the picture: ") + std::strerror(errno);
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    // Kept before fclose, which can change errno. The close runs even after a failed write, so the
    // handle is always released.
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    const int code = written ? errno : writeErrno;
    error = std::string("cannot save the picture: ") + (code != 0 ? std::strerror(code) : "input/output error");
    return false;
}

}  // namespace

Offscreen::Offscreen(Size pixels, SdlAssets& assets) {
    // Rounded before the check, so a width of 0.4 becomes 0 and is refused.
    const int w = static_cast<int>(std::lround(pixels.width)), h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        error_ = "no pixels to draw on (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return;
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("cannot make a surface: ") + SDL_GetError();
        return;
    }
    sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdl_) {
        error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_.get(), assets);
}

// Defined here because the header only declares Renderer, and unique_ptr needs the complete type
// to delete it.
Offscreen::~Offscreen() = default;

void Offscreen::draw(const Engine& engine) {
    if (!renderer_) return;
    renderer_->drawFrame(engine);
    // SDL may batch draw commands; pixel() and savePng() read the surface directly and would miss
    // those still queued.
    SDL_RenderFlush(sdl_.get());
}

Color Offscreen::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart, which can be more than 4 * w, so the row is found in bytes
    // before the cast to 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    Color c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Offscreen::savePng(const std::string& path, std::string& error) const {
    if (!ok()) {
        error = error_;
        return false;
    }
    std::vector<unsigned char> png;
    return encodePng(surface_.get(), png, error) && writeFile(path, png, error);
}

}  // namespace eng
