// What app asks of the registry of screens (registry/screen_registry.cpp), which defines these:
// it is the one layer that knows every screen, above them, so that app includes none.
#pragma once

#include <memory>

#include "app/package.h"
#include "app/screen.h"
#include "app/screen_id.h"
#include "engine/layer.h"

// The package that brings the files of `id`.
Package packageOf(ScreenId id);
// A fresh screen of `id`, initialised; nothing when its initialisation fails.
std::unique_ptr<Screen> makeScreen(ScreenId id);
// An empty scene holding a fresh screen of `id` as its only child at z-order 0; never the settings
// panel, which rides on a menu.
std::unique_ptr<eng::Scene> makeScene(ScreenId id);
