#include "numbers/Traccing_view.h"

bool Traccing_view::init() { return Screen::init(); }
