/*
 * Turns engine state into plain-text complaints, where an empty string means nothing is wrong. One
 * check times how long input stays off against a table of per-screen limits; the others walk the
 * scene trees to count what they hold, then compare those totals with the engine's live counts or
 * with an earlier snapshot. The input watch and the round-trip check carry state from call to
 * call, so they must be fed in frame order.
 */
#include "soak/oracles.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/layer.h"
#include "engine/node.h"

namespace soak {

namespace {

// Where the screens turn input off and for how long, read from their rules. The default row is
// the fade, which holds input off for its 0.5 s on every screen change.
const InputBound kBounds[] = {
    {"", 0.5, "a fade holds input off for its whole 0.5 s"},
    {"Count_view", 1.0, "a right answer: input comes back with the next question, 1.0 s later"},
    {"Addition_view", 10.0,
     "a wrong answer in the last 0.5 s of a question brings input back just after the next one "
     "starts (whose own 1.0 s call is not added while that one is pending); a right answer then "
     "keeps it off for the rest of that question and the first 1.0 s of the next: 9.0 s + 1.0 s"},
    {"Substraction_view", 10.5,
     "the same with the question's own call at 1.5 s: a wrong answer at the end of a question "
     "takes the place of the next question's call, and a right answer just after it waits for "
     "the call of the question after: 9.0 s + 1.5 s"},
    {"Pattern_view", 1.0, "a tap on an option: input off for 1.0 s"},
    {"playAreaMindGame", 0.8, "an accepted card tap: 0.5 s, 0.8 s on the 12-card board"},
    {"Level_screenTraceWords", 0.5, "the back button turns input off and the 0.5 s fade follows at once"},
    {"playArea", 1.0, "the back button: input off for 0.5 s before the 0.5 s fade"},
};

// The switch goes off and on inside a frame, so either end of a stretch may cost a frame more.
constexpr std::uint64_t kSlackFrames = 2;

// Calls and actions on one node: the busiest rules run a handful at once (a press, a pulse, a
// move); hundreds mean something is started again and again and never ends.
constexpr int kBusiestNode = 256;

// Adds this node and its whole subtree to the totals; the caller passes a non-null root.
void walk(const eng::Node* n, Footprint& f) {
    ++f.sceneNodes;
    f.sceneListeners += n->listeners().size();
    const int calls = n->pendingCalls(), actions = n->numberOfRunningActions();
    f.calls += static_cast<std::size_t>(calls);
    f.actions += static_cast<std::size_t>(actions);
    f.busiestNode = std::max(f.busiestNode, calls + actions);
    for (const auto& c : n->children()) walk(c.get(), f);
}

}  // namespace

const InputBound& inputBound(const std::string& screen) {
    for (const InputBound& b : kBounds)
        if (screen == b.screen) return b;
    // Unlisted screens fall back to the first row, so the fade must stay first in the table.
    return kBounds[0];
}

std::span<const InputBound> inputBounds() { return kBounds; }

std::string InputWatch::observe(std::uint64_t frame, bool inputOn, const std::string& screen) {
    // A repeated count must not lengthen a stretch. The count has to keep rising across games,
    // since it is compared with the previous one.
    if (frame == lastFrame_) return "";
    lastFrame_ = frame;
    if (inputOn) {
        off_ = false;
        return "";
    }
    if (!off_) {
        off_ = true;
        reported_ = false;
        firstOff_ = frame;
        // Below every bound, so the first screen of a stretch always becomes its owner.
        allowed_ = -1;
        screens_.clear();
    }
    // The spaces on both sides make this a whole-name match: "playArea" is not found inside "
    // playAreaMindGame ".
    if (screens_.find(" " + screen + " ") == std::string::npos) {
        screens_ += " " + screen + " ";
        if (const InputBound& b = inputBound(screen); b.seconds > allowed_) {
            allowed_ = b.seconds;
            owner_ = screen;
        }
    }
    // Counts the first frame with input off as well, so a stretch starts at 1.
    const std::uint64_t frames = frame - firstOff_ + 1;
    const double off = static_cast<double>(frames) * eng::Engine::kFrameInterval;
    // Updated before the early return below, so the record keeps growing after a stretch has been
    // reported.
    longest_[owner_] = std::max(longest_[owner_], off);
    // A 0.5 s bound gives 30 + 2 = 32 frames; the 33rd is reported, once per stretch.
    if (frames <= static_cast<std::uint64_t>(std::llround(allowed_ * 60)) + kSlackFrames || reported_) return "";
    reported_ = true;
    std::ostringstream out;
    out << "input off for " << off << " s since frame " << firstOff_ << " (screens:" << screens_ << "), allowed "
        << allowed_ << " s on " << owner_ << ": " << inputBound(owner_).why;
    return out.str();
}

Footprint Footprint::of(const eng::Engine& engine) {
    Footprint f;
    f.liveNodes = eng::Node::liveCount();
    f.liveListeners = engine.liveListenerCount();
    // Any of the three scenes may be null, as outside a fade.
    for (const eng::Scene* s : {engine.runningScene(), engine.outgoingScene(), engine.pendingScene()})
        if (s) walk(s, f);
    return f;
}

std::string Footprint::strays() const {
    std::ostringstream out;
    if (liveNodes != sceneNodes) out << liveNodes << " nodes alive, " << sceneNodes << " in the scenes; ";
    if (liveListeners != sceneListeners)
        out << liveListeners << " listeners alive, " << sceneListeners << " in the scenes; ";
    // Exactly 256 still passes.
    if (busiestNode > kBusiestNode) out << "one node holds " << busiestNode << " calls and actions; ";
    return out.str();
}

std::string RoundTrips::arrive(const Footprint& f) {
    // The first arrival only sets the baseline, which is never replaced, so slow growth adds up
    // instead of hiding between neighbouring trips.
    if (count_++ == 0) {
        first_ = f;
        return "";
    }
    if (f.liveNodes == first_.liveNodes && f.liveListeners == first_.liveListeners && f.calls == first_.calls &&
        f.actions == first_.actions)
        return "";
    std::ostringstream out;
    // The baseline is not a trip: the third arrival is reported as round trip 2.
    out << "round trip " << count_ - 1 << ": the title screen holds " << f.liveNodes << " nodes, " << f.liveListeners
        << " listeners, " << f.calls << " calls, " << f.actions << " actions; the first time " << first_.liveNodes
        << ", " << first_.liveListeners << ", " << first_.calls << ", " << first_.actions;
    return out.str();
}

}  // namespace soak
