/*
 * Computes the colour that multiplies a node's pixels and applies such a colour to another.
 */
#include "engine/drawing.h"

#include "engine/label.h"
#include "engine/textfield.h"

namespace eng {

namespace {

// Adding 127 rounds to nearest: 200 by 200 gives 157, not 156. A factor within 0..255 keeps the
// result in a byte.
std::uint8_t times(std::uint8_t value, int factor) { return static_cast<std::uint8_t>((value * factor + 127) / 255); }

}  // namespace

Color drawnColor(const Node& node) {
    Color c;
    if (node.kind() == NodeKind::Label) c = static_cast<const Label&>(node).color();
    if (node.kind() == NodeKind::TextField) {
        const auto& field = static_cast<const TextField&>(node);
        c = field.color();
        if (field.text().empty()) {
            // The sum is made as int, so 100 becomes 177 without wrapping.
            c.r = static_cast<std::uint8_t>((c.r + 255) / 2);
            c.g = static_cast<std::uint8_t>((c.g + 255) / 2);
            c.b = static_cast<std::uint8_t>((c.b + 255) / 2);
        }
    }
    c.a = times(c.a, node.opacity());
    return c;
}

Color tinted(Color color, Color tint) {
    return {times(color.r, tint.r), times(color.g, tint.g), times(color.b, tint.b), times(color.a, tint.a)};
}

}  // namespace eng
