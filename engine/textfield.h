// A one-line editable text field. Touching its touch area attaches the keyboard, touching
// elsewhere detaches it; typed text is inserted up to a maximum length counted in characters.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

class TextField : public Node {
public:
    enum class Event { Attach, Detach, Insert, Delete };
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    static std::unique_ptr<TextField> create(const std::string& placeholder, const std::string& font, float size);
    ~TextField() override;
    NodeKind kind() const override { return NodeKind::TextField; }

    const std::string& text() const { return text_; }
    const std::string& placeholder() const { return placeholder_; }
    const std::string& font() const { return font_; }
    float fontSize() const { return size_; }
    void setColor(Color c) { update(color_, c); }
    Color color() const { return color_; }
    void setAlignment(HAlign h, VAlign v) {
        update(halign_, h);
        update(valign_, v);
    }
    HAlign hAlign() const { return halign_; }
    VAlign vAlign() const { return valign_; }
    // 0: no limit. Counted in characters (UTF-8 code points), not bytes.
    void setMaxLength(int chars) { maxLength_ = chars; }
    int maxLength() const { return maxLength_; }
    // A touch area of its own, centred on the field, instead of the text's size.
    void setTouchSize(Size s) { update(touchSize_, s); }
    Size touchSize() const { return touchSize_; }
    // The touch area in design units (window space).
    Rect touchArea() const;
    void setEventHandler(std::function<void(TextField*, Event)> h) { handler_ = std::move(h); }
    bool isAttached() const { return attached_; }
    // Whether the caret shows at the engine's clock `now`: only while attached, steady for a
    // while after the field attached or its text changed (so that it stays in sight while the
    // child types), then off and on by turns.
    bool caretShown(double now) const;
    // The seconds from `now` to the caret's next change; infinity while not attached.
    double untilCaretChanges(double now) const;

    void attach();
    void detach();
    // Inserts as much of the UTF-8 text as the maximum length leaves room for.
    void insertText(const std::string& utf8);
    void deleteBackward();

private:
    void measure();
    void emit(Event e);
    std::string text_, placeholder_, font_;
    float size_ = 0;
    Color color_;
    HAlign halign_ = HAlign::Left;
    VAlign valign_ = VAlign::Center;
    int maxLength_ = 0;
    Size touchSize_;
    bool attached_ = false;
    double caretSince_ = 0;
    std::function<void(TextField*, Event)> handler_;
};

}  // namespace eng
