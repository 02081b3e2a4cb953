#include "numbers/Substraction_view.h"

bool Substraction_view::init() { return Screen::init(); }
