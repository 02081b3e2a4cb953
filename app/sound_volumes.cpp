#include "app/sound_volumes.h"

#include <string_view>

namespace {

// The pack's spoken sounds beside voice/: the numbers one to nine, the menu's prompt and the
// number activities' titles.
constexpr std::string_view kSpeechPrefixes[] = {"voice/", "Sound_1_", "title_level_", "Select a level"};

}  // namespace

bool isSpeech(const std::string& file) {
    for (const std::string_view prefix : kSpeechPrefixes)
        if (std::string_view(file).starts_with(prefix)) return true;
    return false;
}

float soundVolume(const Settings& values, const std::string& file) {
    const bool speech = isSpeech(file);
    if (!(speech ? values.voice : values.soundEffects)) return 0;
    return static_cast<float>(speech ? values.voiceVolume : values.effectsVolume) / Settings::kFullVolume;
}
