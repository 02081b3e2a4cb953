#include "numbers/Pattern_view.h"

bool Pattern_view::init() { return Screen::init(); }
