// The engine's one instance: the running scene and its replacement, the frame step, input
// delivery, the input-enabled flag, window and design sizes, sound, random numbers, the log and
// the event record. Platforms (window, headless driver) feed it input and call frame().
#pragma once

#include <cstdarg>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets.h"
#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/storage.h"

namespace eng {

class TextField;

// Bits per channel or buffer asked of the GL context before the view is made.
struct ContextAttributes {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
};

class Engine;

// The application object: the engine calls it at these four moments and no others, handing it
// the engine it runs in.
class Application {
public:
    virtual ~Application() = default;
    virtual void contextAttributes(ContextAttributes& attrs) = 0;
    virtual bool launched(Engine& engine) = 0;
    virtual void enteredBackground(Engine& engine) = 0;
    virtual void enteringForeground(Engine& engine) = 0;
};

class Engine {
public:
    // The step of virtual time each frame advances unless the application sets another.
    static constexpr float kFrameInterval = 1.0f / 60.0f;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr Size kPlaceholderSize{64, 64};

    // Becomes the one instance until destroyed. `deviceSize` is the window's size in pixels.
    Engine(std::unique_ptr<Assets> assets, Size deviceSize);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& get();
    static bool exists();

    // Launch: asks the application for its context attributes, then tells it it has launched.
    void launch(Application& app);
    Application* application() const { return app_; }
    const ContextAttributes& requestedContext() const { return context_; }

    // The view the game draws into; the platform creates it, named by the game.
    bool hasView() const { return !viewName_.empty(); }
    void createView(const std::string& name) { viewName_ = name; }
    const std::string& viewName() const { return viewName_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    // The one frame step: what each frame advances actions, calls, fades and the clock by.
    void setFrameInterval(float seconds);
    float frameInterval() const { return frameInterval_; }

    // Exact fit: the design area is stretched over the window on each axis separately.
    void setDesignResolution(Size design) { design_ = design; }
    // In design units once the design resolution is set, in device pixels before.
    Size winSize() const { return design_.width > 0 ? design_ : device_; }
    Size deviceSize() const { return device_; }
    void setDeviceSize(Size s) { device_ = s; }
    // A window pixel (origin top-left, y down) in design units (origin bottom-left, y up).
    Vec2 fromWindowPixels(float px, float py) const;

    // Scenes. The first scene runs at once; a replacement takes effect at the start of the next
    // frame (the last request wins), plain or through a 0.5 s fade.
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, bool fade);
    Scene* runningScene() const { return running_.get(); }
    // The scene being faded out, while a fade runs.
    Scene* outgoingScene() const { return outgoing_.get(); }
    bool isFading() const { return outgoing_ != nullptr; }
    // The replacement asked for and not yet in effect, if any.
    Scene* pendingScene() const { return pending_.get(); }
    float fadeProgress() const { return isFading() ? fadeElapsed_ / kFadeDuration : 0; }
    // Grows each time a scene is let go (replaced, or faded out), so whoever keeps pictures for
    // the scenes knows when to let go of theirs.
    std::uint64_t scenesReleased() const { return scenesReleased_; }
    // The image files of every sprite of the running, outgoing and pending scenes, as they were
    // when the last scene was let go.
    const std::set<std::string>& imagesInUse() const { return imagesInUse_; }

    // The input flag. While a fade runs input stays off whatever screens ask for. Off, it drops
    // every touch, key and typed text (an attached field gets nothing).
    void setInputEnabled(bool on) { inputEnabled_ = on; }
    bool inputFlag() const { return inputEnabled_; }
    bool inputEnabled() const { return inputEnabled_ && !isFading() && !inputHeld_; }
    // Holding input drops it as the flag does, whatever the flag and fades do meanwhile; the
    // flag is left alone and counts again once the hold ends.
    void holdInput(bool held) { inputHeld_ = held; }

    // Input from the platform, delivered at the start of the next frame; dropped in the
    // background.
    void queueTouch(TouchPhase phase, int id, Vec2 designLocation);
    void queueKey(Key key);
    void queueText(const std::string& utf8);

    // One frame: replacement, input, due calls, actions, fade. Does nothing in the background.
    void frame();
    // For how many seconds frames would change nothing but the clock: 0 while anything would (a
    // replacement or fade, input waiting, an action, particles), else the time until the next
    // scheduled call is due, or infinity when there is none. A platform that is told a time
    // may skip drawing and waiting for that long, as long as it then runs every frame owed.
    double stillFor() const;
    // Virtual time: the frames run so far, each as long as the step in force when it ran.
    double time() const { return stepChangeTime_ + static_cast<double>(frames_ - stepChangeFrame_) * frameInterval_; }
    std::uint64_t frameCount() const { return frames_; }

    // Life cycle. In the background no frame runs.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    // Ends the run; the platform ends the process when it sees this.
    void end();
    bool ended() const { return ended_; }

    // Links are handed to the platform's opener (never a shell) and recorded.
    void openURL(const std::string& url);
    void setURLOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }

    // Sound facade; every call is recorded, the backend (if any) plays it.
    void playEffect(const std::string& file);
    // A sound on a named channel, which holds one sound at a time: one still playing there
    // stops first (recorded as "sound_stop" with its file), so that, say, two spoken lines never
    // sound at once. Other effects are not touched.
    void playOnChannel(const std::string& channel, const std::string& file);
    // Stops the channel's sound if it is still playing, recorded as "sound_stop".
    void stopChannel(const std::string& channel);
    // How long a sound lasts, in seconds; 0 when that is not known.
    double soundSeconds(const std::string& file) { return assets_->soundSeconds(file); }
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void pauseMusic();
    void resumeMusic();
    void setSoundBackend(std::unique_ptr<SoundBackend> backend) { sound_ = std::move(backend); }
    // How loud each sound plays, from 0 (silent) to 1 (as recorded), asked anew at every play so
    // that a change holds for every later sound; without a rule every sound plays at 1. A sound
    // played at another volume than 1 records it in its event; a silent one is only recorded.
    using VolumeRule = std::function<float(const std::string& file)>;
    void setVolumeRule(VolumeRule rule) { volumeRule_ = std::move(rule); }

    // The documents kept across runs; null when the platform keeps none.
    Storage* storage() const { return storage_.get(); }
    void setStorage(std::shared_ptr<Storage> storage) { storage_ = std::move(storage); }

    // Today's date on the platform's calendar as "YYYY-MM-DD", asked anew at every call so that
    // a game left running past midnight sees the new day. Without a calendar (headless, tests)
    // it is kFixedDay, so that a run is the same whenever it is made.
    static constexpr const char* kFixedDay = "2024-01-01";
    using Calendar = std::function<std::string()>;
    void setCalendar(Calendar calendar) { calendar_ = std::move(calendar); }
    std::string today() const { return calendar_ ? calendar_() : kFixedDay; }

    Random& random() { return random_; }
    EventLog& events() { return events_; }
    Assets& assets() { return *assets_; }

    void recordHostCall(const std::string& method);
    void logLine(const std::string& tag, const std::string& text);
    void setLogToStderr(bool on) { logToStderr_ = on; }

    // The attached text field, which receives typed text and Backspace; a field attaches and
    // detaches itself.
    TextField* attachedField() const { return attachedField_; }
    // Listeners of nodes alive now.
    std::size_t liveListenerCount() const { return liveListeners_.size(); }

private:
    // The node kinds and the renderer report content faults; nodes keep the listener and id
    // books; a text field attaches and detaches itself.
    friend class Node;
    friend class Label;
    friend class ParticleSystem;
    friend class Renderer;
    friend class Sprite;
    friend class TextField;
    // A content fault: logged and recorded once per file, then ignored.
    void assetError(const std::string& file, const std::string& what);
    // Nodes call these so that listeners die with their node and snapshots stay safe.
    void listenerAdded(Listener* l) { liveListeners_.insert(l); }
    void listenerRemoved(Listener* l) { liveListeners_.erase(l); }
    int nextNodeId() { return ++lastNodeId_; }
    void setAttachedField(TextField* f) { attachedField_ = f; }

    struct QueuedTouch {
        TouchPhase phase;
        Touch touch;
    };
    struct QueuedText {
        std::string text;
    };
    using Input = std::variant<QueuedTouch, Key, QueuedText>;

    void applyPendingScene();
    void deliver(const Input& in);
    std::vector<Listener*> liveListenersTopmostFirst() const;
    std::vector<Node*> sceneNodes() const;
    void finishFade();
    // Destroys a scene that has gone and lets the assets drop the pictures no scene uses now.
    void sceneReleased(std::unique_ptr<Scene> scene);
    std::set<std::string> imagesInScenes() const;

    std::unique_ptr<Assets> assets_;
    std::unique_ptr<SoundBackend> sound_;
    std::shared_ptr<Storage> storage_;
    VolumeRule volumeRule_;
    Calendar calendar_;
    // Per named channel: its last sound and the game time at which it ends.
    struct ChannelSound {
        std::string file;
        double ends = 0;
    };
    std::map<std::string, ChannelSound> channels_;
    Application* app_ = nullptr;
    ContextAttributes context_;
    std::string viewName_;
    bool displayStats_ = true;
    float frameInterval_ = kFrameInterval;
    // The clock when the step was last set, so that time stays continuous across a change.
    double stepChangeTime_ = 0;
    std::uint64_t stepChangeFrame_ = 0;
    Size device_, design_;

    std::unique_ptr<Scene> running_, outgoing_, pending_;
    bool pendingFade_ = false;
    float fadeElapsed_ = 0;
    std::uint64_t scenesReleased_ = 0;
    std::set<std::string> imagesInUse_;

    bool inputEnabled_ = true;
    bool inputHeld_ = false;
    bool background_ = false, animating_ = true, ended_ = false;
    std::uint64_t frames_ = 0;
    std::deque<Input> input_;

    Random random_;
    EventLog events_;
    std::set<std::string> reportedAssets_;
    std::set<Listener*> liveListeners_;
    TextField* attachedField_ = nullptr;
    // Whether the attached field's caret showed at the last frame.
    bool caretWasShown_ = false;
    std::function<void(const std::string&)> urlOpener_;
    bool logToStderr_ = true;
    int lastNodeId_ = 0;
};

// printf-style debug line under a tag: "TAG: text" on the desktop's standard error, and an event.
void log(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int random_int(int lo, int hi);
std::uint32_t random_u32();

}  // namespace eng
