// The game in a real window: SDL window and renderer, the design area stretched over the window
// on each axis, sound through SDL_mixer, mouse, touch and keys as the engine's input, text entry
// for the attached text field, and one engine frame per 1/60 s of real time.
// [x] the desktop's own event loop, waiting between frames  [ ] a loop owned by a host, which
//     drives WindowGame itself
#pragma once

#include "platform/desktop/options.h"

// Plays until the game ends its run or the window is closed; returns the exit status: 0 then,
// 1 with one message on standard error when there is no window to play in.
int runWindow(const DesktopOptions& options);
