// Placeholder until this screen is built: an empty layer that reports its class name.
#pragma once

#include "app/screen.h"

class Substraction_view : public Screen {
public:
    std::string className() const override { return "Substraction_view"; }

protected:
    bool init() override;
};
