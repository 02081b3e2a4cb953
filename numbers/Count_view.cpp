#include "numbers/Count_view.h"

bool Count_view::init() { return Screen::init(); }
