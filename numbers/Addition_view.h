// Placeholder until this screen is built: an empty layer that reports its class name.
#pragma once

#include "app/screen.h"

class Addition_view : public Screen {
public:
    std::string className() const override { return "Addition_view"; }

protected:
    bool init() override;
};
