#include "numbers/Addition_view.h"

bool Addition_view::init() { return Screen::init(); }
