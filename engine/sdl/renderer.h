// Draws the engine's scenes with an SDL_Renderer: every node through its world transform, the
// design area stretched over the whole output on each axis separately (y pointing up), and the
// fade through black. Pictures, text and dot drawings are kept as textures between frames: a
// picture's texture until no scene uses its file any more (its decoded pixels are let go once
// the texture is made), text until it has not been shown for a while or a scene goes while it
// is not shown, dot drawings until they have not been shown for a while or their node goes. With
// the software renderer a picture drawn at the same size frame after frame is drawn from a copy
// scaled to that size once, since scaling in software costs more than the whole rest of a frame;
// the copies go with their picture. Everything is drawn at the output's own resolution: where the
// output shows the design grid at 1.5 times its size or more, pictures are read from the pack's
// twins at twice the size; text is rasterised at its size times the output's scale; dots and
// particles are drawn in output pixels. Sizes and places stay those of the design grid. Where
// the output keeps the last frame drawn (a window's own surface), a frame
// that changes part of the picture draws that part only, clipped to it, with the same pixels as
// a whole frame: each frame's drawing is gathered first and compared with the last one's.
// [x] sprites, labels, text fields, dots, particles  [x] any affine transform, shear too
// [x] alpha and additive blending  [x] fade through black  [x] lost targets and device
// [x] pictures at twice the size  [x] drawing only what changed  [ ] clipping or masks
// [ ] shaders  [ ] other blend modes  [ ] sprite sheets
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/geometry.h"
#include "engine/sdl/sdl_handles.h"

namespace eng {

class DotNode;
class Engine;
class Label;
class Node;
class ParticleSystem;
class SdlAssets;
class Sprite;
class TextField;

class Renderer {
public:
    // Pictures and fonts come from `assets`, which outlives the renderer.
    Renderer(SDL_Renderer* renderer, SdlAssets& assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output to black and draws the running scene, or during a fade the outgoing
    // scene darkening to black in the first half and the running one coming out of it in the
    // second. Does not present.
    void drawFrame(const Engine& engine);
    // The renderer's target textures lost their contents (SDL_RENDER_TARGETS_RESET): the dot
    // drawings are drawn again from their dots on the next frame.
    void targetsLost();
    // Every texture of the renderer is gone (SDL_RENDER_DEVICE_RESET): all are made again, the
    // pictures decoded again from their files.
    void deviceLost();
    // The pack's pictures changed (its twins came in): those in use are read again.
    void picturesChanged();
    // Whether the output keeps what was drawn last, so that a frame may draw only what changed.
    // Off (the default) every frame is drawn whole.
    void setOutputKept(bool kept);
    // The next frame is drawn whole, whatever the output keeps (it was exposed or made anew).
    void drawWhole() { drawnValid_ = false; }
    // Output pixels the last frame drew: the whole output's, or those of the parts that changed.
    long long lastDrawnPixels() const { return lastDrawnPixels_; }

    // What is held now: picture textures, text textures, and copies of pictures scaled to a size
    // they are drawn at.
    std::size_t pictureTextures() const { return images_.size(); }
    std::size_t textTextures() const { return texts_.size(); }
    std::size_t scaledCopies() const;

private:
    // A picture's copy at one size in pixels: made once the picture has been drawn at that size
    // in two frames running.
    struct Scaled {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };
    struct Cached {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
        bool opaque = false;                           // a picture without an alpha channel
        int width = 0, height = 0;                     // of a picture's texture
        std::map<std::pair<int, int>, Scaled> scaled;  // a picture's copies, by their width and height
    };
    // A dot node's drawing at output resolution, with what it was drawn from.
    struct DotCache {
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
        std::uint64_t generation = 0, clears = 0;
        std::size_t drawn = 0;
        Affine transform;
        int width = 0, height = 0;
        bool valid = false;
    };

    // Chooses the pictures' variant and the text's scale for the output of this frame.
    void followScale(Size design);
    // Draws one tree over the output of this frame, the design area `design` filling it.
    void drawTree(const Node& root, Size design);
    // One node through its transform to the output, its drawn colour worked out once here and
    // handed to the path of its kind.
    void drawNode(const Node& node, const Affine& m);
    void drawSprite(const Sprite& sprite, const Affine& m, Color tint);
    void drawLabel(const Label& label, const Affine& m, Color tint);
    void drawTextField(const TextField& field, const Affine& m, Color tint);
    // The blinking caret of an attached field, at the end of its text drawn in `text`.
    void drawCaret(const TextField& field, const Affine& m, Rect text, Color tint);
    void drawDots(const DotNode& dots, const Affine& m, Color tint);
    void drawParticles(const ParticleSystem& particles, const Affine& m, Color tint);
    // A whole texture over a rectangle of local coordinates (y up) through m, tinted by colour.
    void drawQuad(SDL_Texture* texture, const Affine& m, Rect local, SDL_Color color);
    void drawShearedQuad(SDL_Texture* texture, const Affine& m, Rect local, SDL_Color color);
    // Too big for the software renderer's triangles.
    bool largeForSoftware(SDL_Texture* texture) const;
    void fillOutput(SDL_Color color);

    // One drawing command of the frame, gathered while the trees are walked and run once the
    // frame's changes are known.
    struct Command {
        enum class Kind { Copy, CopyEx, Geometry, Fill } kind;
        int node = 0;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{255, 255, 255, 255};  // the texture's colour and alpha, or the fill's colour
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        std::size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        std::uint64_t look = 0;  // everything above, and what the texture shows
        SDL_Rect bounds{};       // the output pixels it may touch
        // Whether clipped it draws the pixels it draws unclipped: not the software renderer's
        // scaled copies, which it scales anew for the clipped part.
        bool exact = true;
    };
    // A texture drawn with its blend mode as set now, tinted by `color`, plainly or turned about
    // its centre and mirrored (through SDL's copy of that name); triangles over a texture (or
    // none) with its blend mode as set now.
    void copy(SDL_Texture* texture, SDL_Color color, const SDL_FRect& dst);
    void copyTurned(SDL_Texture* texture, SDL_Color color, const SDL_FRect& dst, double angle, SDL_RendererFlip flip);
    void geometry(SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t vertexCount, const int* indices,
                  std::size_t indexCount);
    void finish(Command& c);
    // The parts of the output that differ from the last frame drawn, or nothing when the frame
    // is to be drawn whole.
    std::optional<std::vector<SDL_Rect>> changedParts() const;
    void run(const Command& c);

    // Whether the output keeps the last frame, the commands that drew it, and the output's size,
    // pictures' variant and text scale they were drawn for.
    bool kept_ = false;
    std::vector<Command> commands_, drawn_;
    bool drawnValid_ = false;
    std::vector<SDL_Vertex> frameVertices_;
    std::vector<int> frameIndices_;
    int drawnW_ = 0, drawnH_ = 0, drawnVariant_ = 0;
    float drawnTextScale_ = 0;
    int node_ = 0;                // the node whose commands are gathered now
    std::uint64_t nodeLook_ = 0;  // what its texture shows where that changes in place
    long long lastDrawnPixels_ = 0;

    Cached* imageTexture(const std::string& file);
    // The picture's twin at twice the size, or nullptr when the picture itself is to be drawn.
    SDL_Surface* doubleImage(const std::string& file);
    // The copy of the picture's texture at w x h pixels, or nullptr while there is none (yet).
    SDL_Texture* scaledTexture(Cached& image, int w, int h);
    // Lets go of the pictures of scenes that have gone.
    void followScenes(const Engine& engine);
    SDL_Texture* textTexture(const std::string& font, float size, const std::string& text);
    SurfacePtr renderText(const std::string& font, float size, const std::string& text);
    SDL_Texture* placeholderTexture();
    SDL_Texture* softDotTexture();
    void drawDotsInto(DotCache& cache, const DotNode& dots, std::size_t from);
    void dropUnused();
    void dropAll();

    SDL_Renderer* renderer_;
    SdlAssets& assets_;
    bool software_ = false;
    // The window's format, or ARGB8888 without a window or for one with alpha: the format of
    // scaled copies of pictures without alpha.
    Uint32 outputFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::uint64_t frame_ = 0;
    // The engine's clock at this frame, which the caret blinks by.
    double time_ = 0;
    int outW_ = 0, outH_ = 0;
    std::map<std::string, Cached> images_;
    // Pictures of the pack at this many times their size (1 or 2), chosen by the output's scale.
    int variant_ = 1;
    // Output pixels per design unit that text is rasterised for, in quarter steps.
    float textScale_ = 1;
    std::map<std::tuple<std::string, float, std::string, float>, Cached> texts_;  // font, size, text, scale
    std::map<int, DotCache> dots_;                                                // by node id
    std::uint64_t scenesReleased_ = 0;
    bool sceneGone_ = false;  // a scene was released since the last frame was drawn
    TexturePtr placeholder_;
    TexturePtr softDot_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
