// A change of scene that waits for its screen's package: while the files are on their way the
// running scene shows a turning ring on the tile that was tapped (in the window's middle when
// no tile asked) and gets no input, and the screen asked for opens by itself once they are in.
#pragma once

#include "app/package.h"
#include "app/screen_id.h"
#include "engine/dots.h"
#include "engine/node.h"

class FilesWait : public eng::Node {
public:
    // Goes to `to`, through the fade or at once: now when its package is in, else once it is,
    // the ring on `tapped` meanwhile. The last request wins, waiting or not.
    static void goTo(ScreenId to, bool fade, const eng::Node* tapped = nullptr);
    // The wait in the running scene, if any.
    static FilesWait* active();

    ScreenId target() const { return to_; }
    ~FilesWait() override;

private:
    FilesWait(ScreenId to, bool fade, const eng::Node* tapped);
    // Puts the ring on the middle of `tapped`, sized to it, or of the window.
    void placeOn(const eng::Node* tapped);
    void check();
    // Lets input through again and leaves the scene; nothing opens.
    void end();
    void drawProgress();

    ScreenId to_;
    bool fade_;
    int step_ = 0;
    float radius_ = 0;
    eng::DotNode* dots_ = nullptr;
};
