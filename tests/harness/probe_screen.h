// A bare screen for the skeleton's own tests: scale factors that tell x, y and their average
// apart, and the skeleton's protected helpers in reach.
#pragma once

#include "app/screen.h"

class ProbeScreen : public Screen {
public:
    ProbeScreen() {
        scalefactorx = 2.0f;
        scalefactory = 0.5f;
        scalefactoravg = 1.25f;
    }
    using Screen::drawDistinct;
    using Screen::Press;
    using Screen::pressScale;
};
