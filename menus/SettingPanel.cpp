#include "menus/SettingPanel.h"

bool SettingPanel::init() { return Screen::init(); }
