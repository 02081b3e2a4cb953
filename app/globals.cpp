/*
 * Defines the variables that the screens, the narrator and the progress code share, with their
 * starting values.
 */
#include "app/globals.h"

bool isIphone5 = false;
int whichABC_Choose = 0;
int whichCategory = 0;
int whichWord = 0;
int i5_Width = 0;
int game_mode = 0;
int Current_level = 0;
Settings settings;
bool settingsFileLeftAlone = false;
bool settingsUnkeptLogged = false;
progress::Family family;
ProgressFileState progressFile;
