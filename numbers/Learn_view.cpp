#include "numbers/Learn_view.h"

bool Learn_view::init() { return Screen::init(); }
