#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <limits>

#include "engine/drawing.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/textfield.h"

namespace eng {

namespace {
Engine* current = nullptr;

// Every node of a scene in drawing order, the subtrees waiting for removal left out: they take
// no more part in the frame.
void collectDrawOrder(Scene& scene, std::vector<Node*>& out) {
    forEachInDrawOrder(scene, Subtrees::Live, [&out](Node& n) { out.push_back(&n); });
}
}  // namespace

Engine::Engine(std::unique_ptr<Assets> assets, Size deviceSize) : assets_(std::move(assets)), device_(deviceSize) {
    assert(!current && "only one engine at a time");
    current = this;
}

Engine::~Engine() {
    // Scenes go first, while their nodes can still reach the engine.
    pending_.reset();
    outgoing_.reset();
    running_.reset();
    current = nullptr;
}

Engine& Engine::get() {
    assert(current && "no engine");
    return *current;
}

bool Engine::exists() { return current != nullptr; }

void Engine::launch(Application& app) {
    app_ = &app;
    app.contextAttributes(context_);
    app.launched(*this);
}

Vec2 Engine::fromWindowPixels(float px, float py) const {
    const Size d = winSize();
    return {px * d.width / device_.width, (device_.height - py) * d.height / device_.height};
}

void Engine::runWithScene(std::unique_ptr<Scene> scene) {
    events_.add({.t = time(), .kind = "scene", .name = scene->name(), .fade = false});
    running_ = std::move(scene);
    Node::lookChanged();
}

void Engine::replaceScene(std::unique_ptr<Scene> scene, bool fade) {
    // The last request wins; an earlier one is released without ever running.
    std::unique_ptr<Scene> earlier = std::move(pending_);
    pending_ = std::move(scene);
    pendingFade_ = fade;
    if (earlier) sceneReleased(std::move(earlier));
}

void Engine::applyPendingScene() {
    if (!pending_ || isFading()) return;
    events_.add({.t = time(), .kind = "scene", .name = pending_->name(), .fade = pendingFade_});
    Node::lookChanged();
    if (pendingFade_ && running_) {
        outgoing_ = std::move(running_);
        running_ = std::move(pending_);
        fadeElapsed_ = 0;
        inputEnabled_ = false;
    } else {
        std::unique_ptr<Scene> old = std::move(running_);
        running_ = std::move(pending_);
        if (old) sceneReleased(std::move(old));
    }
}

void Engine::finishFade() {
    sceneReleased(std::move(outgoing_));
    fadeElapsed_ = 0;
    inputEnabled_ = true;
}

void Engine::sceneReleased(std::unique_ptr<Scene> scene) {
    scene.reset();
    ++scenesReleased_;
    imagesInUse_ = imagesInScenes();
    assets_->keepOnlyImages(imagesInUse_);
    assets_->releaseIdleSounds();
}

std::set<std::string> Engine::imagesInScenes() const {
    std::set<std::string> files;
    for (const auto* scene : {&running_, &outgoing_, &pending_})
        if (*scene)
            (*scene)->visitTree([&](const Node& n) {
                if (n.kind() == NodeKind::Sprite) files.insert(static_cast<const Sprite&>(n).file());
                if (n.kind() == NodeKind::Particles) {
                    if (const std::string& t = static_cast<const ParticleSystem&>(n).desc().texture; !t.empty())
                        files.insert(t);
                }
            });
    return files;
}

// A hidden game gets no input, as on a device: what comes then is dropped, not delivered at the
// first frame after the return.
void Engine::queueTouch(TouchPhase phase, int id, Vec2 location) {
    if (!background_) input_.push_back(QueuedTouch{phase, {id, location}});
}

void Engine::queueKey(Key key) {
    if (!background_) input_.push_back(key);
}

void Engine::queueText(const std::string& utf8) {
    if (!background_) input_.push_back(QueuedText{utf8});
}

std::vector<Listener*> Engine::liveListenersTopmostFirst() const {
    std::vector<Listener*> out;
    if (!running_) return out;
    std::vector<Node*> order;
    collectDrawOrder(*running_, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (const auto& l : (*it)->listeners()) out.push_back(l.get());
    return out;
}

void Engine::deliver(const Input& in) {
    // The input flag silences typing too: text and the deleting backspace are dropped while it is
    // off or a fade runs, as touches and keys are, never kept for later.
    if (!inputEnabled()) return;
    if (const auto* text = std::get_if<QueuedText>(&in)) {
        if (attachedField_) attachedField_->insertText(text->text);
        return;
    }
    if (const Key* key = std::get_if<Key>(&in); key && *key == Key::Backspace && attachedField_) {
        attachedField_->deleteBackward();
        return;
    }
    // Handlers may add listeners or end nodes; the snapshot is checked against the live set.
    for (Listener* l : liveListenersTopmostFirst()) {
        if (!liveListeners_.contains(l) || l->owner()->isBeingRemoved()) continue;
        if (const auto* t = std::get_if<QueuedTouch>(&in)) l->onTouch(t->phase, t->touch);
        else l->onKeyReleased(std::get<Key>(in) == Key::Backspace ? Key::Back : std::get<Key>(in));
    }
}

std::vector<Node*> Engine::sceneNodes() const {
    std::vector<Node*> nodes;
    if (running_) collectDrawOrder(*running_, nodes);
    if (outgoing_) collectDrawOrder(*outgoing_, nodes);
    return nodes;
}

void Engine::setFrameInterval(float seconds) {
    stepChangeTime_ = time();
    stepChangeFrame_ = frames_;
    frameInterval_ = seconds;
}

void Engine::frame() {
    if (background_ || !animating_ || ended_) return;
    ++frames_;
    applyPendingScene();
    while (!input_.empty()) {
        Input in = std::move(input_.front());
        input_.pop_front();
        deliver(in);
    }
    // The outgoing scene keeps running until the fade ends. Scenes are released only at the
    // start of a frame or when the fade ends, so the node lists stay valid while they are used.
    const float dt = frameInterval_;
    for (Node* n : sceneNodes())
        if (!n->isBeingRemoved()) n->fireDueCalls(dt, frames_);
    for (Node* n : sceneNodes()) {  // calls may have added or removed nodes
        if (n->isBeingRemoved()) continue;
        n->stepActions(dt, frames_);
        n->stepSimulation(dt);
    }
    if (isFading()) {
        Node::lookChanged();
        fadeElapsed_ += dt;
        if (fadeElapsed_ + 1e-6f >= kFadeDuration) finishFade();
    }
    if (running_) running_->sweepRemoved();
    if (outgoing_) outgoing_->sweepRemoved();
    // The attached field's caret blinks: a change to show, though no node changed.
    if (attachedField_ && attachedField_->caretShown(time()) != caretWasShown_) {
        caretWasShown_ = !caretWasShown_;
        Node::lookChanged();
    }
}

double Engine::stillFor() const {
    if (!animating_ || ended_) return std::numeric_limits<double>::infinity();
    if (pending_ || isFading() || !input_.empty()) return 0;
    // The attached field's caret blinks on its own clock: its next change is due like a call.
    double due = attachedField_ ? attachedField_->untilCaretChanges(time()) - kFrameInterval
                                : std::numeric_limits<double>::infinity();
    for (const Node* n : sceneNodes())
        if (n->isBeingRemoved() || !n->stillUntil(due)) return 0;
    return std::max(0.0, due);
}

void Engine::enterBackground() {
    if (background_) return;
    background_ = true;
    if (app_) app_->enteredBackground(*this);
}

void Engine::enterForeground() {
    if (!background_) return;
    if (app_) app_->enteringForeground(*this);
    background_ = false;
}

void Engine::end() {
    if (ended_) return;
    ended_ = true;
    events_.add({.t = time(), .kind = "end"});
}

void Engine::openURL(const std::string& url) {
    events_.add({.t = time(), .kind = "url", .url = url});
    if (urlOpener_) urlOpener_(url);
}

void Engine::playEffect(const std::string& file) {
    const float volume = volumeRule_ ? std::clamp(volumeRule_(file), 0.0f, 1.0f) : 1.0f;
    events_.add({.t = time(), .kind = "sound", .name = file, .volume = volume});
    if (const std::string err = assets_->soundError(file); !err.empty()) {
        assetError(file, err);
        return;
    }
    if (sound_ && volume > 0) sound_->play(file, volume);
}

void Engine::playOnChannel(const std::string& channel, const std::string& file) {
    stopChannel(channel);
    playEffect(file);
    channels_[channel] = {file, time() + soundSeconds(file)};
}

void Engine::stopChannel(const std::string& channel) {
    const auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    if (time() < it->second.ends) {
        events_.add({.t = time(), .kind = "sound_stop", .name = it->second.file});
        if (sound_) sound_->stop(it->second.file);
    }
    channels_.erase(it);
}

void Engine::stopAllEffects() {
    events_.add({.t = time(), .kind = "sound_stop_all"});
    channels_.clear();
    if (sound_) sound_->stopAll();
}

void Engine::pauseAllEffects() {
    events_.add({.t = time(), .kind = "sound_pause_all"});
    if (sound_) sound_->pauseAll();
}

void Engine::resumeAllEffects() {
    events_.add({.t = time(), .kind = "sound_resume_all"});
    if (sound_) sound_->resumeAll();
}

void Engine::pauseMusic() {
    events_.add({.t = time(), .kind = "music_pause"});
    if (sound_) sound_->pauseMusic();
}

void Engine::resumeMusic() {
    events_.add({.t = time(), .kind = "music_resume"});
    if (sound_) sound_->resumeMusic();
}

void Engine::assetError(const std::string& file, const std::string& what) {
    if (!reportedAssets_.insert(file).second) return;
    events_.add({.t = time(), .kind = "asset_error", .file = file, .what = what});
    logLine("assets", "cannot use \"" + file + "\": " + what);
}

void Engine::recordHostCall(const std::string& method) { events_.add({.t = time(), .kind = "host", .method = method}); }

void Engine::logLine(const std::string& tag, const std::string& text) {
    events_.add({.t = time(), .kind = "log", .tag = tag, .text = text});
    if (logToStderr_) std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
}

void log(const char* tag, const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    Engine::get().logLine(tag, buf);
}

int random_int(int lo, int hi) { return Engine::get().random().randomInt(lo, hi); }

std::uint32_t random_u32() { return Engine::get().random().randomU32(); }

}  // namespace eng
