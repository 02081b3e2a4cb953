// The application object the engine drives: the context it asks for, the launch into the title
// screen at the 1024 x 768 design resolution, and the pause and resume around the background.
#pragma once

#include <memory>

#include "engine/engine.h"

class GameApplication : public eng::Application {
public:
    void contextAttributes(eng::ContextAttributes& attrs) override;
    bool launched(eng::Engine& engine) override;
    void enteredBackground(eng::Engine& engine) override;
    void enteringForeground(eng::Engine& engine) override;
};

// The library's entry hook: logs one line and makes the one application object, which the
// platform keeps for the rest of the run.
std::unique_ptr<GameApplication> gameMain();
