// The game's screens by name: a screen names the one it goes to by its id, so that no screen
// knows another's class. The table in screen_table.cpp makes the screen of each id.
#pragma once

#include <cstddef>

enum class ScreenId {
    Title,          // MainScreenView
    ActivityMenu,   // All_LevelScreen
    SettingsPanel,  // SettingPanel, carried by the number and memory menus
    NumberMenu,     // LevelScreenMath
    LearnNumbers,   // Learn_view
    Counting,       // Count_view
    Addition,       // Addition_view
    Subtraction,    // Substraction_view
    Comparison,     // Compair_view
    Pattern,        // Pattern_view
    Ordering,       // Arrangement_view
    NumberTracing,  // Traccing_view
    SpellingMenu,   // LevelScreenSpellingLearn
    SpellingPlay,   // PlayAreaSpelling
    MemoryMenu,     // Level_screenMindGame
    MemoryBoard,    // playAreaMindGame
    LetterMenu,     // Level_screenTraceWords
    LetterTracing,  // playArea
    // Not a screen: one past the last id, so that whatever must hold every screen (the table of
    // screens, the tests' rows) can be checked for each one. New ids go above it.
    Count,
};

// How many screens there are.
inline constexpr std::size_t kScreenCount = static_cast<std::size_t>(ScreenId::Count);
