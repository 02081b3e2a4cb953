/*
 * Keeps a label's content size equal to the measured size of its text, measuring at creation and
 * again whenever the text changes.
 */
#include "engine/label.h"

#include "engine/engine.h"

namespace eng {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    auto l = std::make_unique<Label>();
    l->text_ = text;
    l->font_ = font;
    l->size_ = size;
    l->measure();
    return l;
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    lookChanged();  // another text shows even where it measures the same
    measure();
}

void Label::measure() {
    Engine& e = Engine::get();
    Loaded<Size> size = e.assets().textSize(font_, size_, text_);
    if (!size.error.empty()) e.assetError(fontFile(font_), size.error);
    // A failed measurement gives a zero size, but the label keeps its text.
    setContentSize(size.value.value_or(Size{}));
}

}  // namespace eng
