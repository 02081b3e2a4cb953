// Placeholder until this screen is built: an empty layer that reports its class name.
#pragma once

#include "app/screen.h"

class Level_screenTraceWords : public Screen {
public:
    std::string className() const override { return "Level_screenTraceWords"; }

protected:
    bool init() override;
};
