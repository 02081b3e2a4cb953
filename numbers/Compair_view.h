// Placeholder until this screen is built: an empty layer that reports its class name.
#pragma once

#include "app/screen.h"

class Compair_view : public Screen {
public:
    std::string className() const override { return "Compair_view"; }

protected:
    bool init() override;
};
