// The game's shared variables: the choices one screen hands to the next. They live for the
// whole run, start at the values below, are never saved and are touched only on the main thread.
// The grown-ups' settings and the family are the exceptions: they are kept across runs once a
// grown-up changes one or adds a child.
#pragma once

#include <string>

#include "app/progress.h"
#include "app/settings.h"

extern bool isIphone5;       // set at launch and never cleared
extern int whichABC_Choose;  // letter 1..26 chosen in the letter menu
extern int whichCategory;    // spelling word list, 1 or 2
extern int whichWord;        // word number within the spelling list
extern int i5_Width;         // horizontal inset of the spelling play area; nothing writes it
extern int game_mode;        // memory board 1..4
extern int Current_level;    // activity tile 1..4 last chosen
extern Settings settings;    // the grown-ups' corner's choices
// How the settings' file stands this run: of a newer game's format, and so never written over;
// a write of it failed and was said in the log (once a run).
extern bool settingsFileLeftAlone;
extern bool settingsUnkeptLogged;
// The children a grown-up added, the one playing and where each was: kept across runs too, once
// there is something to keep.
extern progress::Family family;
// How the progress file stands this run: what the storage holds (as this game would write what
// it read, or as it last wrote it),
// the name a damaged or newer one is kept aside under before it is first written over ("" when
// none need be), whether one that could not be read at all is left alone for the run, and
// whether a failed write was said in the log (once a run).
struct ProgressFileState {
    std::string held;
    std::string asideName;
    std::string asideText;
    bool leftAlone = false;
    bool unkeptLogged = false;
};
extern ProgressFileState progressFile;
