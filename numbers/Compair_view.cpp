#include "numbers/Compair_view.h"

bool Compair_view::init() { return Screen::init(); }
