#include "engine/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/dots.h"
#include "engine/drawing.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sdl/sdl_assets.h"
#include "engine/sprite.h"
#include "engine/textfield.h"

namespace eng {

namespace {

// Text, dot drawings and scaled copies of pictures not shown for this many frames are let go;
// pictures are kept while a scene uses them.
constexpr std::uint64_t kKeepFrames = 120;
// Dots are sent to the renderer in batches of this many, to bound the vertex buffer.
constexpr std::size_t kDotBatch = 4096;
constexpr int kPlaceholderCells = 8;  // per side of the checker
constexpr int kSoftDotSize = 32;      // at the design size; as many times larger as the pictures
// From this scale of the output over the design grid (on its more enlarged axis) pictures are
// drawn from their twins at twice the size.
constexpr float kDoubleFrom = 1.5f;
// The caret of an attached text field: its width a share of the font's size (never thinner than
// the least), its ends a share of the text's height inside the text's box.
constexpr float kCaretPerSize = 0.08f, kCaretLeast = 2, kCaretInset = 0.1f;

SDL_Color sdlColor(Color c) { return {c.r, c.g, c.b, c.a}; }

SDL_Vertex vertex(const Affine& m, Vec2 p, SDL_Color color, float u, float v) {
    const Vec2 q = m.apply(p);
    return SDL_Vertex{{q.x, q.y}, color, {u, v}};
}

TexturePtr fromSurface(SDL_Renderer* r, SDL_Surface* s, SDL_ScaleMode mode) {
    TexturePtr t(SDL_CreateTextureFromSurface(r, s));
    if (!t) return t;
    // Also for pictures without alpha (JPEG), so that opacity blends them.
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), mode);
    return t;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SdlAssets& assets) : renderer_(renderer), assets_(assets) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer)) outputFormat_ = SDL_GetWindowPixelFormat(window);
    if (SDL_ISPIXELFORMAT_ALPHA(outputFormat_) || outputFormat_ == SDL_PIXELFORMAT_UNKNOWN)
        outputFormat_ = SDL_PIXELFORMAT_ARGB8888;
}

Renderer::~Renderer() { dropAll(); }

void Renderer::dropAll() {
    images_.clear();
    texts_.clear();
    dots_.clear();
    placeholder_.reset();
    softDot_.reset();
}

void Renderer::setOutputKept(bool kept) {
    kept_ = kept;
    drawnValid_ = false;
}

void Renderer::targetsLost() {
    drawnValid_ = false;
    for (auto& [id, c] : dots_) c.valid = false;
    // The scaled copies are target textures too: they are made again from their pictures.
    for (auto& [file, c] : images_) c.scaled.clear();
}

void Renderer::deviceLost() {
    drawnValid_ = false;
    dropAll();
}

void Renderer::picturesChanged() {
    drawnValid_ = false;
    images_.clear();
    softDot_.reset();
}

std::size_t Renderer::scaledCopies() const {
    std::size_t n = 0;
    for (const auto& [file, c] : images_)
        for (const auto& [size, copy] : c.scaled) n += copy.texture != nullptr;
    return n;
}

void Renderer::dropUnused() {
    const auto stale = [this](const auto& entry) { return entry.second.lastUsed + kKeepFrames < frame_; };
    std::erase_if(texts_, stale);
    std::erase_if(dots_, stale);
    // A size seen in one frame only is forgotten at once: an animation passes through it.
    for (auto& [file, c] : images_)
        std::erase_if(c.scaled, [&](const auto& entry) {
            return entry.second.texture ? stale(entry) : entry.second.lastUsed + 1 < frame_;
        });
    if (!sceneGone_) return;
    sceneGone_ = false;
    // Text not shown in a frame where a scene has gone goes with that scene: frames are few
    // where only shots are drawn, and text drawn for a large output is large.
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.lastUsed < frame_; });
#if defined(__GLIBC__)
    // Pictures at twice the size come and go in blocks of megabytes. glibc serves such blocks
    // from its heap once it has freed some of that size, and the heap gives nothing back past a
    // block in use: without this a long session would keep what its busiest scenes freed.
    malloc_trim(0);
#endif
}

void Renderer::followScenes(const Engine& engine) {
    if (engine.scenesReleased() == scenesReleased_) return;
    scenesReleased_ = engine.scenesReleased();
    const std::set<std::string>& inUse = engine.imagesInUse();
    std::erase_if(images_, [&](const auto& entry) { return !inUse.contains(entry.first); });
    sceneGone_ = true;
    // A dot drawing is as large as the output: it goes with its node.
    std::set<int> dotNodes;
    for (const Node* scene : {engine.runningScene(), engine.outgoingScene()})
        if (scene)
            scene->visitTree([&](const Node& n) {
                if (n.kind() == NodeKind::Dots) dotNodes.insert(n.id());
            });
    std::erase_if(dots_, [&](const auto& entry) { return !dotNodes.contains(entry.first); });
}

void Renderer::fillOutput(SDL_Color color) {
    node_ = 0;
    nodeLook_ = 0;
    Command c{.kind = Command::Kind::Fill, .node = 0, .color = color};
    finish(c);
}

void Renderer::drawFrame(const Engine& engine) {
    ++frame_;
    time_ = engine.time();
    followScenes(engine);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outW_ = w;
    outH_ = h;
    commands_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    const Size design = engine.winSize();
    followScale(design);
    if (engine.isFading()) {
        // Black covers the outgoing scene more and more, then uncovers the running one.
        const float p = std::clamp(engine.fadeProgress(), 0.0f, 1.0f);
        const bool firstHalf = p < 0.5f;
        const Node* shown = firstHalf ? engine.outgoingScene() : engine.runningScene();
        if (shown) drawTree(*shown, design);
        const float black = firstHalf ? p * 2 : 2 - p * 2;
        fillOutput({0, 0, 0, static_cast<std::uint8_t>(std::lround(std::clamp(black, 0.0f, 1.0f) * 255))});
    } else if (const Node* scene = engine.runningScene()) {
        drawTree(*scene, design);
    }
    if (const std::optional<std::vector<SDL_Rect>> parts = changedParts()) {
        lastDrawnPixels_ = 0;
        for (const SDL_Rect& part : *parts) {
            SDL_RenderSetClipRect(renderer_, &part);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &part);
            for (const Command& c : commands_)
                if (SDL_HasIntersection(&c.bounds, &part)) run(c);
            lastDrawnPixels_ += static_cast<long long>(part.w) * part.h;
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Command& c : commands_) run(c);
        lastDrawnPixels_ = static_cast<long long>(w) * h;
    }
    if (kept_) {
        std::swap(drawn_, commands_);
        drawnValid_ = true;
        drawnW_ = outW_;
        drawnH_ = outH_;
        drawnVariant_ = variant_;
        drawnTextScale_ = textScale_;
    }
    dropUnused();
}

namespace {

// FNV-1a over the bytes of each value, so that commands that draw alike compare alike.
struct LookHash {
    std::uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
};

// Pixels around a command's geometry that it may still touch: rounding to whole pixels, and the
// rotated copy's own rounding in the software renderer.
constexpr int kBoundsMargin = 3;

SDL_Rect pixelBounds(float minX, float minY, float maxX, float maxY) {
    const int x0 = static_cast<int>(std::floor(minX)) - kBoundsMargin;
    const int y0 = static_cast<int>(std::floor(minY)) - kBoundsMargin;
    const int x1 = static_cast<int>(std::ceil(maxX)) + kBoundsMargin;
    const int y1 = static_cast<int>(std::ceil(maxY)) + kBoundsMargin;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Beyond this many parts, or this share of the output, the frame is drawn whole.
constexpr std::size_t kMostParts = 8;
constexpr double kMostChangedShare = 0.5;

}  // namespace

void Renderer::copy(SDL_Texture* texture, SDL_Color color, const SDL_FRect& dst) {
    Command c{.kind = Command::Kind::Copy, .node = node_, .texture = texture, .color = color, .dst = dst};
    SDL_GetTextureBlendMode(texture, &c.blend);
    finish(c);
}

void Renderer::copyTurned(SDL_Texture* texture, SDL_Color color, const SDL_FRect& dst, double angle,
                          SDL_RendererFlip flip) {
    Command c{.kind = Command::Kind::CopyEx,
              .node = node_,
              .texture = texture,
              .color = color,
              .dst = dst,
              .angle = angle,
              .flip = flip};
    SDL_GetTextureBlendMode(texture, &c.blend);
    finish(c);
}

void Renderer::geometry(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t vertexCount, const int* indices,
                        std::size_t indexCount) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &blend);
    Command c{.kind = Command::Kind::Geometry, .node = node_, .texture = texture, .blend = blend};
    c.firstVertex = frameVertices_.size();
    c.vertexCount = vertexCount;
    c.firstIndex = frameIndices_.size();
    c.indexCount = indexCount;
    frameVertices_.insert(frameVertices_.end(), vertices, vertices + vertexCount);
    frameIndices_.insert(frameIndices_.end(), indices, indices + indexCount);
    finish(c);
}

// The command's look and the pixels it may touch.
void Renderer::finish(Command& c) {
    LookHash look;
    look.add(c.kind);
    look.add(c.texture);
    look.add(c.blend);
    look.add(c.color);
    look.add(nodeLook_);
    switch (c.kind) {
    case Command::Kind::Copy:
    case Command::Kind::CopyEx: {
        look.add(c.dst);
        look.add(c.angle);
        look.add(c.flip);
        // Turned about the centre.
        const float turn = static_cast<float>(c.angle * std::numbers::pi / 180);
        const float cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
        const float hx = (std::abs(std::cos(turn)) * c.dst.w + std::abs(std::sin(turn)) * c.dst.h) / 2;
        const float hy = (std::abs(std::sin(turn)) * c.dst.w + std::abs(std::cos(turn)) * c.dst.h) / 2;
        c.bounds = pixelBounds(cx - hx, cy - hy, cx + hx, cy + hy);
        // SDL copies an unturned, unmirrored picture as a plain one.
        const bool plain = c.kind == Command::Kind::Copy ||
                           (c.flip == SDL_FLIP_NONE && static_cast<int>(c.angle / 360) == c.angle / 360);
        if (software_ && plain && c.texture) {
            int tw = 0, th = 0;
            SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
            const int x = static_cast<int>(c.dst.x), y = static_cast<int>(c.dst.y);
            const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
            const bool scaled = w != tw || h != th;
            const bool inside = x >= 0 && y >= 0 && x + w <= outW_ && y + h <= outH_;
            c.exact = !(scaled && inside);
        }
        break;
    }
    case Command::Kind::Geometry: {
        look.bytes(frameVertices_.data() + c.firstVertex, c.vertexCount * sizeof(SDL_Vertex));
        look.bytes(frameIndices_.data() + c.firstIndex, c.indexCount * sizeof(int));
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (std::size_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            const SDL_FPoint p = frameVertices_[i].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        c.bounds = c.vertexCount ? pixelBounds(x0, y0, x1, y1) : SDL_Rect{0, 0, 0, 0};
        break;
    }
    case Command::Kind::Fill: c.bounds = {0, 0, outW_, outH_}; break;
    }
    c.look = look.h;
    commands_.push_back(c);
}

void Renderer::run(const Command& c) {
    switch (c.kind) {
    case Command::Kind::Copy:
    case Command::Kind::CopyEx:
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.kind == Command::Kind::Copy) SDL_RenderCopyF(renderer_, c.texture, nullptr, &c.dst);
        else SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
        break;
    case Command::Kind::Geometry:
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        SDL_RenderGeometry(renderer_, c.texture, frameVertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                           frameIndices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
        break;
    case Command::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer_, nullptr);
        break;
    }
}

std::optional<std::vector<SDL_Rect>> Renderer::changedParts() const {
    if (!kept_ || !drawnValid_ || drawnW_ != outW_ || drawnH_ != outH_ || drawnVariant_ != variant_ ||
        drawnTextScale_ != textScale_)
        return std::nullopt;
    // Each node's commands as one: its look and the pixels it touches, in drawing order.
    struct Drawn {
        int node;
        std::uint64_t look;
        SDL_Rect bounds;
    };
    const auto byNode = [](const std::vector<Command>& commands) {
        std::vector<Drawn> out;
        for (const Command& c : commands) {
            if (!out.empty() && out.back().node == c.node) {
                LookHash h{out.back().look};
                h.add(c.look);
                out.back().look = h.h;
                SDL_UnionRect(&out.back().bounds, &c.bounds, &out.back().bounds);
            } else {
                out.push_back({c.node, c.look, c.bounds});
            }
        }
        return out;
    };
    const std::vector<Drawn> before = byNode(drawn_), now = byNode(commands_);
    std::map<int, const Drawn*> was, is;
    for (const Drawn& d : before) was[d.node] = &d;
    for (const Drawn& d : now) is[d.node] = &d;
    // The nodes drawn in both frames must keep their order among themselves; a node that moves
    // above or below another changes whatever they both cover.
    std::vector<int> keptBefore, keptNow;
    for (const Drawn& d : before)
        if (is.contains(d.node)) keptBefore.push_back(d.node);
    for (const Drawn& d : now)
        if (was.contains(d.node)) keptNow.push_back(d.node);
    if (keptBefore != keptNow) return std::nullopt;
    std::vector<SDL_Rect> parts;
    for (const Drawn& d : before)
        if (auto it = is.find(d.node); it == is.end() || it->second->look != d.look) parts.push_back(d.bounds);
    for (const Drawn& d : now)
        if (auto it = was.find(d.node); it == was.end() || it->second->look != d.look) parts.push_back(d.bounds);
    const SDL_Rect output{0, 0, outW_, outH_};
    std::vector<SDL_Rect> clipped;
    for (const SDL_Rect& r : parts)
        if (SDL_Rect c; SDL_IntersectRect(&r, &output, &c)) clipped.push_back(c);
    // A part takes in every command it would clip inexactly, and parts that meet become one,
    // until none does.
    for (bool grew = true; grew;) {
        grew = false;
        for (SDL_Rect& r : clipped)
            for (const Command& c : commands_)
                if (SDL_Rect b; !c.exact && SDL_IntersectRect(&c.bounds, &output, &b) && SDL_HasIntersection(&b, &r) &&
                                !contains(r, b)) {
                    SDL_UnionRect(&r, &b, &r);
                    grew = true;
                }
        for (std::size_t i = 0; i < clipped.size(); ++i)
            for (std::size_t j = i + 1; j < clipped.size();)
                if (SDL_HasIntersection(&clipped[i], &clipped[j])) {
                    SDL_UnionRect(&clipped[i], &clipped[j], &clipped[i]);
                    clipped.erase(clipped.begin() + static_cast<std::ptrdiff_t>(j));
                    grew = true;
                } else {
                    ++j;
                }
    }
    if (clipped.size() > kMostParts) return std::nullopt;
    long long area = 0;
    for (const SDL_Rect& r : clipped) area += static_cast<long long>(r.w) * r.h;
    if (static_cast<double>(area) > kMostChangedShare * outW_ * outH_) return std::nullopt;
    return clipped;
}

// A resize, or a move to a display of another density, that crosses the threshold reads the
// pictures in use again from the other variant; text is drawn anew at each new quarter step.
void Renderer::followScale(Size design) {
    float scale = 1;
    if (design.width > 0 && design.height > 0 && outW_ > 0 && outH_ > 0)
        scale = std::max(static_cast<float>(outW_) / design.width, static_cast<float>(outH_) / design.height);
    const int variant = scale >= kDoubleFrom ? 2 : 1;
    if (variant != variant_) {
        picturesChanged();
        variant_ = variant;
    }
    textScale_ = std::max(0.25f, std::ceil(scale * 4) / 4);
}

void Renderer::drawTree(const Node& root, Size design) {
    if (design.width <= 0 || design.height <= 0) design = {static_cast<float>(outW_), static_cast<float>(outH_)};
    // Exact fit: each axis scaled on its own; design y points up, pixel y down.
    const float sx = static_cast<float>(outW_) / design.width, sy = static_cast<float>(outH_) / design.height;
    const Affine toPixels{sx, 0, 0, -sy, 0, static_cast<float>(outH_)};
    Affine parent = toPixels;
    if (const Node* p = root.parent()) parent = toPixels * p->nodeToWorldTransform();
    forEachInDrawOrder(root, Subtrees::Shown, parent, [this](const Node& node, const Affine& m) { drawNode(node, m); });
}

void Renderer::drawNode(const Node& node, const Affine& m) {
    const Color tint = drawnColor(node);
    node_ = node.id();
    nodeLook_ = 0;
    switch (node.kind()) {
    case NodeKind::Sprite: drawSprite(static_cast<const Sprite&>(node), m, tint); break;
    case NodeKind::Label: drawLabel(static_cast<const Label&>(node), m, tint); break;
    case NodeKind::TextField: drawTextField(static_cast<const TextField&>(node), m, tint); break;
    case NodeKind::Dots: drawDots(static_cast<const DotNode&>(node), m, tint); break;
    case NodeKind::Particles: drawParticles(static_cast<const ParticleSystem&>(node), m, tint); break;
    case NodeKind::Node:
    case NodeKind::Scene:
    case NodeKind::Layer: break;
    }
}

// A picture through a transform without shear (any rotation, scale per axis, mirroring) is a
// rotated, flipped rectangle, which every renderer copies exactly and the software renderer
// copies fast. Only a turned child of a parent scaled unevenly is sheared; that takes the
// triangle path.
void Renderer::drawQuad(SDL_Texture* texture, const Affine& m, Rect r, SDL_Color color) {
    const float shear = m.a * m.c + m.b * m.d;
    const float scaleX = std::hypot(m.a, m.b) * r.width(), scaleY = std::hypot(m.c, m.d) * r.height();
    if (scaleX <= 0 || scaleY <= 0) return;
    if (std::abs(shear) > 1e-4f * std::max(1.0f, std::abs(m.a * m.d - m.b * m.c)) && !largeForSoftware(texture)) {
        drawShearedQuad(texture, m, r, color);
        return;
    }
    // The picture's right is local +x; its down is local -y. A right pointing left is a
    // horizontal flip; the angle then comes from the flipped right, and a down that points
    // against the turned picture's down is a vertical flip.
    float rightX = m.a, rightY = m.b;
    const bool flipH = rightX < 0;
    if (flipH) rightX = -rightX, rightY = -rightY;
    const float angle = std::atan2(rightY, rightX);
    const float downX = -m.c, downY = -m.d;
    const bool flipV = downX * -std::sin(angle) + downY * std::cos(angle) < 0;
    const Vec2 centre = m.apply(r.center());
    const SDL_FRect dst{centre.x - scaleX / 2, centre.y - scaleY / 2, scaleX, scaleY};
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    copyTurned(texture, color, dst, angle * 180 / std::numbers::pi_v<float>, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::drawShearedQuad(SDL_Texture* texture, const Affine& m, Rect r, SDL_Color color) {
    // Texture rows run top down, local y runs up.
    const SDL_Vertex v[4] = {vertex(m, {r.minX, r.minY}, color, 0, 1), vertex(m, {r.maxX, r.minY}, color, 1, 1),
                             vertex(m, {r.maxX, r.maxY}, color, 1, 0), vertex(m, {r.minX, r.maxY}, color, 0, 0)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    geometry(texture, v, 4, idx, 6);
}

// SDL's software triangles read past the end of textures of 2^19 pixels or more (SDL 2.26), so
// such a texture is never sent down the triangle path there; it is drawn unsheared instead.
bool Renderer::largeForSoftware(SDL_Texture* texture) const {
    if (!software_) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<long long>(w) * h >= (1LL << 19);
}

void Renderer::drawSprite(const Sprite& sprite, const Affine& m, Color tint) {
    const Size cs = sprite.contentSize();
    if (cs.width <= 0 || cs.height <= 0 || tint.a == 0) return;
    Cached* image = sprite.isPlaceholder() ? nullptr : imageTexture(sprite.file());
    SDL_Texture* t = image && image->texture ? image->texture.get() : placeholderTexture();
    if (!t) return;
    // A picture without transparency drawn at full opacity is copied, not blended: the same
    // pixels, and much less work for the software renderer.
    const bool opaque = (!image || !image->texture || image->opaque) && tint.a == 255;
    // Upright and unmirrored (design y up is pixel y down): the software renderer would scale
    // the picture to the same whole pixels every frame, so a copy at that size is drawn instead.
    if (software_ && image && image->texture && m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
        const float w = m.a * cs.width, h = -m.d * cs.height;
        const int pw = static_cast<int>(w), ph = static_cast<int>(h);
        if (pw > 0 && ph > 0 && (pw != image->width || ph != image->height)) {
            if (SDL_Texture* sized = scaledTexture(*image, pw, ph)) {
                const Vec2 centre = m.apply({cs.width / 2, cs.height / 2});
                const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, static_cast<float>(pw), static_cast<float>(ph)};
                SDL_SetTextureBlendMode(sized, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                copy(sized, sdlColor(tint), dst);
                return;
            }
        }
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawQuad(t, m, {0, 0, cs.width, cs.height}, sdlColor(tint));
}

SDL_Texture* Renderer::scaledTexture(Cached& image, int w, int h) {
    SDL_Texture* full = image.texture.get();
    const auto [it, added] = image.scaled.try_emplace(std::pair{w, h});
    Scaled& s = it->second;
    if (!s.texture && !added && s.lastUsed + 1 == frame_) {
        // Scaled the way a draw at this size scales it. A picture without alpha is kept in the
        // output's own format, which is then copied without converting.
        Uint32 format = 0;
        SDL_QueryTexture(full, &format, nullptr, nullptr, nullptr);
        format = SDL_ISPIXELFORMAT_ALPHA(format) ? static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888) : outputFormat_;
        s.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h));
        if (s.texture) {
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, s.texture.get());
            SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(full, 255, 255, 255);
            SDL_SetTextureAlphaMod(full, 255);
            SDL_RenderCopy(renderer_, full, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, previous);
        }
    }
    s.lastUsed = frame_;
    return s.texture.get();
}

void Renderer::drawLabel(const Label& label, const Affine& m, Color tint) {
    const Size cs = label.contentSize();
    if (cs.width <= 0 || cs.height <= 0 || label.text().empty()) return;
    SDL_Texture* t = textTexture(label.font(), label.fontSize(), label.text());
    if (!t) return;
    drawQuad(t, m, {0, 0, cs.width, cs.height}, sdlColor(tint));
}

void Renderer::drawTextField(const TextField& field, const Affine& m, Color tint) {
    const bool empty = field.text().empty();
    const std::string& shown = empty ? field.placeholder() : field.text();
    const Size cs = field.contentSize();
    if (shown.empty() || cs.width <= 0 || cs.height <= 0) return;
    SDL_Texture* t = textTexture(field.font(), field.fontSize(), shown);
    if (!t) return;
    // With a touch area of its own, the text is aligned inside that area (centred on the
    // anchor point); otherwise the text is the field.
    Rect r{0, 0, cs.width, cs.height};
    const Size area = field.touchSize();
    if (area.width > 0 && area.height > 0) {
        const Vec2 c{field.anchor().x * cs.width, field.anchor().y * cs.height};
        const float left = c.x - area.width / 2, bottom = c.y - area.height / 2;
        switch (field.hAlign()) {
        case TextField::HAlign::Left: r.minX = left; break;
        case TextField::HAlign::Center: r.minX = c.x - cs.width / 2; break;
        case TextField::HAlign::Right: r.minX = left + area.width - cs.width; break;
        }
        switch (field.vAlign()) {
        case TextField::VAlign::Bottom: r.minY = bottom; break;
        case TextField::VAlign::Center: r.minY = c.y - cs.height / 2; break;
        case TextField::VAlign::Top: r.minY = bottom + area.height - cs.height; break;
        }
        r.maxX = r.minX + cs.width;
        r.maxY = r.minY + cs.height;
    }
    drawQuad(t, m, r, sdlColor(tint));
    if (field.isAttached()) drawCaret(field, m, r, tint);
}

void Renderer::drawCaret(const TextField& field, const Affine& m, Rect text, Color tint) {
    if (!field.caretShown(time_)) return;
    // Where the next character goes: after the text, or where the placeholder's text would begin.
    float x = text.maxX;
    if (field.text().empty()) {
        switch (field.hAlign()) {
        case TextField::HAlign::Left: x = text.minX; break;
        case TextField::HAlign::Center: x = (text.minX + text.maxX) / 2; break;
        case TextField::HAlign::Right: x = text.maxX; break;
        }
    }
    const float width = std::max(kCaretLeast, field.fontSize() * kCaretPerSize);
    const float inset = text.height() * kCaretInset;
    const Rect caret{x, text.minY + inset, x + width, text.maxY - inset};
    const SDL_Color c = sdlColor(tint);
    const SDL_Vertex v[4] = {vertex(m, {caret.minX, caret.minY}, c, 0, 0), vertex(m, {caret.maxX, caret.minY}, c, 0, 0),
                             vertex(m, {caret.maxX, caret.maxY}, c, 0, 0),
                             vertex(m, {caret.minX, caret.maxY}, c, 0, 0)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    geometry(nullptr, v, 4, idx, 6);
}

void Renderer::drawDotsInto(DotCache& cache, const DotNode& node, std::size_t from) {
    const std::vector<DotNode::Dot>& dots = node.dots();
    const Affine& m = cache.transform;
    // Enough rim points that the edge looks round at the dot's size in pixels.
    const float pixelScale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    for (std::size_t start = from; start < dots.size(); start += kDotBatch) {
        vertices_.clear();
        indices_.clear();
        const std::size_t end = std::min(dots.size(), start + kDotBatch);
        for (std::size_t i = start; i < end; ++i) {
            const DotNode::Dot& d = dots[i];
            const int rim = std::clamp(static_cast<int>(std::ceil(d.radius * pixelScale)), 12, 48);
            const SDL_Color color{d.color.r, d.color.g, d.color.b, d.color.a};
            const int centre = static_cast<int>(vertices_.size());
            vertices_.push_back(vertex(m, d.center, color, 0, 0));
            for (int k = 0; k < rim; ++k) {
                const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(rim);
                vertices_.push_back(
                    vertex(m, d.center + Vec2{std::cos(angle), std::sin(angle)} * d.radius, color, 0, 0));
                indices_.insert(indices_.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % rim});
            }
        }
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
}

// The dots are drawn once into a texture the size of the output and the texture is shown each
// frame, so a frame costs the same whatever the number of dots. New dots are added to the
// texture; a clear, a move of the node or a lost target draws it again from the dots.
void Renderer::drawDots(const DotNode& node, const Affine& m, Color tint) {
    DotCache& cache = dots_[node.id()];
    cache.lastUsed = frame_;
    if (!cache.texture || cache.width != outW_ || cache.height != outH_) {
        cache = DotCache{};
        cache.lastUsed = frame_;
        cache.texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_));
        if (!cache.texture) return;
        SDL_SetTextureBlendMode(cache.texture.get(), SDL_BLENDMODE_BLEND);
        cache.width = outW_;
        cache.height = outH_;
    }
    const bool redraw = !cache.valid || cache.clears != node.clearCount() ||
                        !(cache.transform.a == m.a && cache.transform.b == m.b && cache.transform.c == m.c &&
                          cache.transform.d == m.d && cache.transform.tx == m.tx && cache.transform.ty == m.ty) ||
                        node.dots().size() < cache.drawn;
    if (redraw || cache.generation != node.generation()) {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, cache.texture.get());
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (redraw) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            cache.drawn = 0;
        }
        cache.transform = m;
        drawDotsInto(cache, node, cache.drawn);
        SDL_SetRenderTarget(renderer_, previous);
        cache.drawn = node.dots().size();
        cache.generation = node.generation();
        cache.clears = node.clearCount();
        cache.valid = true;
    }
    // Shown even while empty, so that the frame's cost does not depend on the dots at all.
    if (tint.a == 0) return;
    LookHash look;
    look.add(cache.generation);
    look.add(cache.clears);
    look.add(cache.drawn);
    nodeLook_ = look.h;
    copy(cache.texture.get(), sdlColor(tint), {0, 0, static_cast<float>(outW_), static_cast<float>(outH_)});
}

void Renderer::drawParticles(const ParticleSystem& system, const Affine& m, Color tint) {
    const std::vector<ParticleSystem::Particle>& ps = system.particles();
    if (ps.empty() || tint.a == 0) return;
    SDL_Texture* t = nullptr;
    if (const std::string& texture = system.desc().texture; !texture.empty()) t = imageTexture(texture)->texture.get();
    if (!t) t = softDotTexture();
    if (!t) return;
    SDL_SetTextureBlendMode(t, system.desc().additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    vertices_.clear();
    indices_.clear();
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (const ParticleSystem::Particle& p : ps) {
        const float k = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = p.c0[i] + (p.c1[i] - p.c0[i]) * k;
        const SDL_Color color = sdlColor(tinted({channel(c[0]), channel(c[1]), channel(c[2]), channel(c[3])}, tint));
        const float half = (p.size0 + (p.size1 - p.size0) * k) / 2;
        if (half <= 0) continue;
        const int base = static_cast<int>(vertices_.size());
        // The corners' offsets from the centre, turned clockwise by the particle's rotation.
        const float a = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const Vec2 u{std::cos(a) * half, std::sin(a) * half}, v{-u.y, u.x};
        vertices_.push_back(vertex(m, p.pos - u - v, color, 0, 1));
        vertices_.push_back(vertex(m, p.pos + u - v, color, 1, 1));
        vertices_.push_back(vertex(m, p.pos + u + v, color, 1, 0));
        vertices_.push_back(vertex(m, p.pos - u + v, color, 0, 0));
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    geometry(t, vertices_.data(), vertices_.size(), indices_.data(), indices_.size());
}

Renderer::Cached* Renderer::imageTexture(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end()) return &it->second;
    SDL_Surface* s = variant_ == 2 ? doubleImage(file) : nullptr;
    if (!s) s = assets_.image(file);
    Cached& c = images_[file];
    if (s) {
        c.texture = fromSurface(renderer_, s, SDL_ScaleModeLinear);
        c.width = s->w;
        c.height = s->h;
    }
    c.opaque = s && !SDL_ISPIXELFORMAT_ALPHA(s->format->format) && SDL_HasColorKey(s) == SDL_FALSE;
    // The texture holds the pixels now; after a lost device they are decoded again.
    if (c.texture) assets_.releaseImage(file);
    return &c;
}

// A twin that is missing is told in one log line; one that is broken is a content fault like any
// broken picture. Either way the picture itself is drawn, enlarged.
SDL_Surface* Renderer::doubleImage(const std::string& file) {
    std::string fault;
    SDL_Surface* twin = assets_.doubleImage(file, fault);
    if (fault.empty() || !Engine::exists()) return twin;
    const std::string name = SdlAssets::doubleName(file);
    if (fault == "missing")
        Engine::get().logLine("assets", "\"" + name + "\" is missing: \"" + file + "\" is drawn instead");
    else Engine::get().assetError(name, fault);
    return twin;
}

SDL_Texture* Renderer::textTexture(const std::string& font, float size, const std::string& text) {
    const auto key = std::make_tuple(font, size, text, textScale_);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    TexturePtr t;
    if (SurfacePtr s = renderText(font, size, text)) t = fromSurface(renderer_, s.get(), SDL_ScaleModeLinear);
    SDL_Texture* drawn = t.get();
    Cached& c = texts_[key];
    c.texture = std::move(t);
    c.lastUsed = frame_;
    return drawn;
}

// Drawn white and tinted by the vertex colour, so one texture serves every colour. A font that
// fails to draw is reported; the built-in one draws the text instead.
SurfacePtr Renderer::renderText(const std::string& font, float size, const std::string& text) {
    FontBook::Rendered r = assets_.renderText(font, size, text, textScale_);
    if (!r.error.empty() && Engine::exists()) Engine::get().assetError(fontFile(font), r.error);
    return std::move(r.surface);
}

// Magenta and black squares: a picture that is missing shows plainly as missing.
SDL_Texture* Renderer::placeholderTexture() {
    if (placeholder_) return placeholder_.get();
    const SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderCells, kPlaceholderCells, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    for (int y = 0; y < kPlaceholderCells; ++y)
        for (int x = 0; x < kPlaceholderCells; ++x) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            row[x] = (x + y) % 2 ? SDL_MapRGBA(s->format, 0, 0, 0, 255) : SDL_MapRGBA(s->format, 255, 0, 255, 255);
        }
    placeholder_ = fromSurface(renderer_, s.get(), SDL_ScaleModeNearest);
    return placeholder_.get();
}

// A white dot whose alpha falls off smoothly to its rim, tinted per particle.
SDL_Texture* Renderer::softDotTexture() {
    if (softDot_) return softDot_.get();
    const int side = kSoftDotSize * variant_;
    const SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    const float half = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < side; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                        dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = 1 - r * r * (3 - 2 * r);
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255)));
        }
    }
    softDot_ = fromSurface(renderer_, s.get(), SDL_ScaleModeLinear);
    return softDot_.get();
}

}  // namespace eng
