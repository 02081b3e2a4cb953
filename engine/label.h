// One line of text in a TTF font given by file name and size, sized by its rendered text.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class Label : public Node {
public:
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font, float size);
    NodeKind kind() const override { return NodeKind::Label; }
    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return size_; }
    void setColor(Color c) { update(color_, c); }
    Color color() const { return color_; }

private:
    void measure();
    std::string text_, font_;
    float size_ = 0;
    Color color_;
};

}  // namespace eng
