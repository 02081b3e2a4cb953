#include "memory/playAreaMindGame.h"

bool playAreaMindGame::init() { return Screen::init(); }
