// A picture from an image file, sized by the image's pixels. A missing or broken file is logged
// once and shows a fixed-size placeholder.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class Sprite : public Node {
public:
    // An empty file name makes a sprite without a picture (size 0) until setTexture.
    static std::unique_ptr<Sprite> create(const std::string& file = "");
    NodeKind kind() const override { return NodeKind::Sprite; }
    void setTexture(const std::string& file);
    const std::string& file() const { return file_; }
    // True when the file could not be read and the placeholder stands in.
    bool isPlaceholder() const { return placeholder_; }

private:
    std::string file_;
    bool placeholder_ = false;
};

}  // namespace eng
