#include "tracing/Level_screenTraceWords.h"

bool Level_screenTraceWords::init() { return Screen::init(); }
