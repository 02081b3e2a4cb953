/*
 * A one-line text field: a touch ending inside its area attaches it, making it the engine's
 * attached field, and a touch ending elsewhere detaches it. Typed and deleted characters change
 * the text, restart the caret's steady time and measure the field again, so its content size
 * follows the text or, when that is empty, the placeholder. The handler is called last in each
 * change, so it sees the finished state.
 */
#include "engine/textfield.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/utf8.h"

namespace eng {

namespace {
constexpr double kCaretSteadySeconds = 1, kCaretBlinkSeconds = 0.5;

// A touch that ends inside the field's touch area attaches the keyboard; one that ends
// elsewhere takes it away.
class FieldTouchListener : public Listener {
public:
    explicit FieldTouchListener(TextField* field) : field_(field) {}
    void onTouch(TouchPhase phase, const Touch& touch) override {
        if (phase != TouchPhase::Ended) return;
        if (field_->touchArea().contains(touch.location)) field_->attach();
        else field_->detach();
    }

private:
    TextField* field_;
};
}  // namespace

std::unique_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size) {
    auto f = std::make_unique<TextField>();
    f->placeholder_ = placeholder;
    f->font_ = font;
    f->size_ = size;
    f->measure();
    f->addListener(std::make_unique<FieldTouchListener>(f.get()));
    return f;
}

// The engine holds a bare pointer to the attached field, so it is cleared here; no Detach event is
// sent.
TextField::~TextField() {
    if (Engine::exists() && Engine::get().attachedField() == this) Engine::get().setAttachedField(nullptr);
}

Rect TextField::touchArea() const {
    if (touchSize_.width <= 0 || touchSize_.height <= 0) return worldBox();
    const Size cs = contentSize();
    const Vec2 c{anchor().x * cs.width, anchor().y * cs.height};
    // The box is centred on the anchor point: content 100 by 40, anchor (0.5, 0.5) and touch size
    // 200 by 80 give (-50, -20) to (150, 60).
    const Rect local{c.x - touchSize_.width / 2, c.y - touchSize_.height / 2, c.x + touchSize_.width / 2,
                     c.y + touchSize_.height / 2};
    return nodeToWorldTransform().applyBox(local);
}

void TextField::attach() {
    if (attached_) return;
    Engine& e = Engine::get();
    // The other field goes first, so its Detach event comes before this one's Attach and at most
    // one field is attached.
    if (TextField* other = e.attachedField()) other->detach();
    attached_ = true;
    caretSince_ = e.time();
    e.setAttachedField(this);
    emit(Event::Attach);
}

void TextField::detach() {
    if (!attached_) return;
    attached_ = false;
    if (Engine::get().attachedField() == this) Engine::get().setAttachedField(nullptr);
    emit(Event::Detach);
}

bool TextField::caretShown(double now) const {
    if (!attached_) return false;
    const double blinking = now - caretSince_ - kCaretSteadySeconds;
    return blinking <= 0 || std::fmod(blinking, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

double TextField::untilCaretChanges(double now) const {
    if (!attached_) return std::numeric_limits<double>::infinity();
    const double blinking = now - caretSince_ - kCaretSteadySeconds;
    // The steady time runs on into the first half-period shown.
    if (blinking < 0) return kCaretBlinkSeconds - blinking;
    // At 1.7 s after the last edit blinking is 0.7, so 0.3 s remain until the caret shows again at
    // 2 s.
    return kCaretBlinkSeconds - std::fmod(blinking, kCaretBlinkSeconds);
}

void TextField::insertText(const std::string& typed) {
    std::size_t count = utf8::length(text_);
    bool inserted = false;
    for (const std::string& ch : utf8::characters(typed)) {
        // The limit counts characters, not bytes, and zero or less means none; with a limit of 5
        // and 4 present, "ab" adds only "a".
        if (maxLength_ > 0 && count >= static_cast<std::size_t>(maxLength_)) break;
        if (ch == "\n" || ch == "\r") continue;  // one line only
        text_ += ch;
        ++count;
        inserted = true;
    }
    if (!inserted) return;
    caretSince_ = Engine::get().time();
    lookChanged();
    measure();
    emit(Event::Insert);
}

void TextField::deleteBackward() {
    std::vector<std::string> chars = utf8::characters(text_);
    if (chars.empty()) return;
    // Cuts all the bytes of the last character, so no partial UTF-8 sequence stays behind.
    text_.resize(text_.size() - chars.back().size());
    caretSince_ = Engine::get().time();
    lookChanged();
    measure();
    emit(Event::Delete);
}

void TextField::measure() {
    Engine& e = Engine::get();
    Loaded<Size> size = e.assets().textSize(font_, size_, text_.empty() ? placeholder_ : text_);
    // An error can come along with a size, measured in the built-in font; both are used.
    if (!size.error.empty()) e.assetError(fontFile(font_), size.error);
    setContentSize(size.value.value_or(Size{}));
}

void TextField::emit(Event ev) {
    if (handler_) handler_(this, ev);
}

}  // namespace eng
