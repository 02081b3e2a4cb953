// Decodes sounds of a pack as the game does (through the engine's asset reader, on the silent
// mixer that headless runs use) and writes each one as a 16 kHz mono 16-bit WAV file, the input a
// speech recogniser takes. Usage: sound_pcm PACK OUTDIR FILE...; OUTDIR/FILE.wav for each FILE.
// A sound the game would not play is named on standard error and the exit status is 1.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_assets.h"

namespace {

constexpr int kRate = 16000;

// The chunk's samples (in the mixer's format, S16) mixed down to one channel at kRate.
std::vector<std::int16_t> resampled(const Mix_Chunk& chunk, int rate, int channels) {
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 1, kRate),
        SDL_FreeAudioStream);
    if (!stream || SDL_AudioStreamPut(stream.get(), chunk.abuf, static_cast<int>(chunk.alen)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0)
        return {};
    std::vector<std::int16_t> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / 2);
    const int got = SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size() * 2));
    out.resize(got > 0 ? static_cast<std::size_t>(got) / 2 : 0);
    return out;
}

void put(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    put(out, 36 + data, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, data, 4);
    for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: sound_pcm PACK OUTDIR FILE...\n";
        return 2;
    }
    int status = 0;
    {
        eng::SdlAssets assets(argv[1]);
        for (int i = 3; i < argc; ++i) {
            const std::string file = argv[i];
            const std::string error = assets.soundError(file);
            const Mix_Chunk* chunk = assets.sound(file);
            int rate = 0, channels = 0;
            Uint16 format = 0;
            if (!error.empty() || !chunk || !Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) {
                std::cerr << file << ": not played: " << (error.empty() ? "no 16-bit mixer" : error) << "\n";
                status = 1;
                continue;
            }
            const std::vector<std::int16_t> samples = resampled(*chunk, rate, channels);
            if (samples.empty() || !writeWav(std::filesystem::path(argv[2]) / (file + ".wav"), samples)) {
                std::cerr << file << ": cannot convert or write: " << SDL_GetError() << "\n";
                status = 1;
            }
        }
    }
    SDL_Quit();
    return status;
}
