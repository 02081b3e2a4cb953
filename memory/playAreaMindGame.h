// Placeholder until this screen is built: an empty layer that reports its class name.
#pragma once

#include "app/screen.h"

class playAreaMindGame : public Screen {
public:
    std::string className() const override { return "playAreaMindGame"; }

protected:
    bool init() override;
};
