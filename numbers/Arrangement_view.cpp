#include "numbers/Arrangement_view.h"

bool Arrangement_view::init() { return Screen::init(); }
