#include "memory/Level_screenMindGame.h"

bool Level_screenMindGame::init() { return Screen::init(); }
