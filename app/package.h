// The pack's packages: the files of a few screens together, which a platform may bring in after
// the game has started, and the platform's word on whether a package is in yet.
#pragma once

#include <functional>

// In the order a child usually reaches them, which is the order they are brought in.
enum class Package { Title, Menus, Numbers, Spelling, Memory, Letters };

// The package's name as the platform's files call it: "title", "menus", ...
const char* packageName(Package package);

// Asked before a screen opens. Without a check set every package is in: the desktop and the
// headless driver have the whole pack from the start.
using PackageCheck = std::function<bool(Package)>;
void setPackageCheck(PackageCheck check);
bool packageIn(Package package);
