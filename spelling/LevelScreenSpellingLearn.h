// Placeholder until this screen is built: an empty layer that reports its class name.
#pragma once

#include "app/screen.h"

class LevelScreenSpellingLearn : public Screen {
public:
    std::string className() const override { return "LevelScreenSpellingLearn"; }

protected:
    bool init() override;
};
