#include "spelling/LevelScreenSpellingLearn.h"

bool LevelScreenSpellingLearn::init() { return Screen::init(); }
