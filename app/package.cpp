/*
 * Maps packages to their file names and holds the single check that packageIn() asks; setting
 * another replaces it.
 */
#include "app/package.h"

#include <utility>

namespace {
PackageCheck check;
}  // namespace

const char* packageName(Package package) {
    switch (package) {
    case Package::Title: return "title";
    case Package::Menus: return "menus";
    case Package::Numbers: return "numbers";
    case Package::Spelling: return "spelling";
    case Package::Memory: return "memory";
    case Package::Letters: return "letters";
    }
    return "";
}

void setPackageCheck(PackageCheck c) { check = std::move(c); }

// An empty std::function throws when called, so it is tested first.
bool packageIn(Package package) { return !check || check(package); }
