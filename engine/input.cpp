/*
 * Passes each touch to the handlers set on a listener: one kind hears every touch, the other just
 * those it claimed at Began.
 */
#include "engine/input.h"

namespace eng {

void AllAtOnceTouchListener::onTouch(TouchPhase phase, const Touch& touch) {
    const std::vector<Touch> touches{touch};
    switch (phase) {
    case TouchPhase::Began:
        if (began) began(touches);
        break;
    case TouchPhase::Moved:
        if (moved) moved(touches);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (ended) ended(touches);
        break;
    }
}

void OneByOneTouchListener::onTouch(TouchPhase phase, const Touch& touch) {
    switch (phase) {
    case TouchPhase::Began:
        // A touch refused here, or one that meets no handler, stays unrecorded, so its later
        // phases are ignored.
        if (began && began(touch)) claimed_.insert(touch.id);
        break;
    case TouchPhase::Moved:
        if (claimed_.contains(touch.id) && moved) moved(touch);
        break;
    case TouchPhase::Ended:
        // erase reports whether the touch was claimed and ends the claim even when no handler is
        // set.
        if (claimed_.erase(touch.id) && ended) ended(touch);
        break;
    case TouchPhase::Cancelled:
        if (claimed_.erase(touch.id) && cancelled) cancelled(touch);
        break;
    }
}

}  // namespace eng
