#include "engine/sprite.h"

#include "engine/engine.h"

namespace eng {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    if (!file.empty()) s->setTexture(file);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    // A sprite made without a picture was never measured: the empty name is measured each time.
    if (file == file_ && !file.empty()) return;
    file_ = file;
    lookChanged();  // another picture shows even where it measures the same
    Engine& e = Engine::get();
    Loaded<Size> size = e.assets().imageSize(file);
    placeholder_ = !size.value;
    if (!size.error.empty()) e.assetError(file, size.error);
    setContentSize(size.value.value_or(Engine::kPlaceholderSize));
}

}  // namespace eng
