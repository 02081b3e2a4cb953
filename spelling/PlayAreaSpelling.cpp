#include "spelling/PlayAreaSpelling.h"

bool PlayAreaSpelling::init() { return Screen::init(); }
