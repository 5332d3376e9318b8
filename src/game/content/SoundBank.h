#pragma once
// The game's interface sounds and its music loop, synthesised from
// oscillators, envelopes and seeded noise: mono 16-bit 22,050 Hz WAV files
// by name (click, coin, win, lose, unlock, music .wav). The same build makes
// the same bytes on every run. cw_make_sounds writes them into assets/sounds;
// the browser build makes them at start instead of downloading them.

#include <string>
#include <vector>

namespace game
{

struct SoundFile
{
    std::string Name; // e.g. "click.wav"
    std::string Bytes;
    double Seconds = 0.0;
};

// The names of the files MakeSounds makes, without making them.
std::vector<std::string> SoundFileNames();
std::vector<SoundFile> MakeSounds();

} // namespace game
