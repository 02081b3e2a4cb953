#include "numbers/LevelScreenMath.h"

bool LevelScreenMath::init() { return Screen::init(); }
