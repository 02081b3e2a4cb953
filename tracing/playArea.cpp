#include "tracing/playArea.h"

bool playArea::init() { return Screen::init(); }
