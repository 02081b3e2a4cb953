// Where a control that a child presses or drags takes a touch. As the game is drawn, it is the
// control's bounding box. With the grown-ups' "Bigger touch areas" it is at least kMinSide x
// kMinSide design units on the window, grown evenly about the picture (and about the button drawn
// around it, where the control names one and the picture sits on it). Where the grown areas of two
// controls of the running scene would overlap, each keeps the half nearer to its own picture,
// split in the gap between the two pictures, so that no control ever loses a part of its own
// picture. Pictures and positions stay as they are; a hidden, transparent or shrunk-to-nothing
// control keeps its bare box and leaves its neighbours alone.
#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

namespace touch_area {

inline constexpr float kMinSide = 80;

// `location`, in the coordinates of the node's parent, lies in the node's touch area; inclusive,
// as every box is.
bool hits(const eng::Node& node, eng::Vec2 location);

// The node's touch area in window design units, as it is this moment.
eng::Rect of(const eng::Node& node);

}  // namespace touch_area
