/*
 * Turns the running scene into one flat JSON snapshot. dumpToJson walks the nodes in drawing order
 * and has nodeToJson write each one; the tree survives only as parent ids, and the order of the
 * list shows which node is drawn over which. number and kindName give floats and node kinds their
 * printed form.
 */
#include "platform/desktop/dump_json.h"

#include <charconv>
#include <cstdlib>

#include "engine/dots.h"
#include "engine/drawing.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/textfield.h"

namespace {

using nlohmann::json;

// A single-precision value written with the fewest digits that read back as the same float, so
// a scale of 1.1f shows as 1.1 and not as its double expansion.
json number(float value) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    // to_chars writes no terminating zero, so the temporary string supplies the one strtod needs.
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

const char* kindName(eng::NodeKind kind) {
    switch (kind) {
    case eng::NodeKind::Sprite: return "sprite";
    case eng::NodeKind::Label: return "label";
    case eng::NodeKind::Layer: return "layer";
    case eng::NodeKind::Particles: return "particles";
    case eng::NodeKind::Dots: return "dots";
    case eng::NodeKind::TextField: return "textfield";
    case eng::NodeKind::Scene: return "scene";
    // Listed instead of a default, so that a compiler can warn when a new kind has no name here.
    case eng::NodeKind::Node: break;
    }
    return "node";
}

}  // namespace

json nodeToJson(const eng::Node& n) {
    const eng::Node* parent = n.parent();
    // A node with no parent at all also reports 0; testing for it first keeps parent->kind() and
    // parent->id() off a null pointer.
    const bool underScene = !parent || parent->kind() == eng::NodeKind::Scene;
    const eng::Rect box = n.worldBox();
    json j{{"id", n.id()},
           {"parent", underScene ? 0 : parent->id()},
           {"screen", n.screenName()},
           {"kind", kindName(n.kind())},
           {"x", number(n.x())},
           {"y", number(n.y())},
           {"sx", number(n.scaleX())},
           {"sy", number(n.scaleY())},
           {"rotation", number(n.rotation())},
           {"opacity", n.opacity()},
           {"visible", n.isVisible()},
           {"tag", n.tag()},
           {"z", n.localZOrder()},
           {"actions", n.numberOfRunningActions()},
           {"box", {number(box.minX), number(box.minY), number(box.maxX), number(box.maxY)}}};
    // Each cast relies on kind() naming the node's real class; a wrong kind would read the object
    // as another type.
    switch (n.kind()) {
    case eng::NodeKind::Sprite: j["image"] = static_cast<const eng::Sprite&>(n).file(); break;
    case eng::NodeKind::Label: j["text"] = static_cast<const eng::Label&>(n).text(); break;
    // The number of dots, not their places.
    case eng::NodeKind::Dots: j["dots"] = static_cast<const eng::DotNode&>(n).dots().size(); break;
    case eng::NodeKind::TextField: {
        const auto& field = static_cast<const eng::TextField&>(n);
        j["text"] = field.text();
        j["placeholder"] = field.placeholder();
        j["attached"] = field.isAttached();
        break;
    }
    default: break;
    }
    return j;
}

json dumpToJson(const eng::Engine& engine) {
    // An explicit array, so that without a running scene the dump shows an empty list and not
    // null.
    json nodes = json::array();
    const eng::Scene* scene = engine.runningScene();
    if (scene)
        eng::forEachInDrawOrder(*scene, eng::Subtrees::All, [&](const eng::Node& n) {
            if (&n != scene) nodes.push_back(nodeToJson(n));
        });
    return {{"t", engine.time()},          {"input", engine.inputEnabled()},      {"background", engine.inBackground()},
            {"fading", engine.isFading()}, {"scene", scene ? scene->name() : ""}, {"nodes", std::move(nodes)}};
}
