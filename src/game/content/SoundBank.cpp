#include "game/content/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace game
{

namespace
{

constexpr int SampleRate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Sine of one turn's fraction `phase` (any real), by range reduction and an
// odd polynomial: no dependence on the C library's sin.
double Sine(double phase)
{
    double x = phase - std::floor(phase); // [0, 1)
    double sign = 1.0;
    if (x >= 0.5)
    {
        x -= 0.5;
        sign = -1.0;
    }
    if (x > 0.25)
    {
        x = 0.5 - x;
    }
    const double a = x * 2.0 * Pi; // [0, pi/2]
    const double a2 = a * a;
    const double s = a * (1.0 - a2 / 6.0 * (1.0 - a2 / 20.0 * (1.0 - a2 / 42.0 * (1.0 - a2 / 72.0))));
    return sign * s;
}

double Triangle(double phase)
{
    const double x = phase - std::floor(phase);
    return x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x;
}

// A square softened by its first three odd harmonics: bright but not harsh.
double SoftSquare(double phase)
{
    return Sine(phase) + Sine(3.0 * phase) / 3.0 + Sine(5.0 * phase) / 5.0;
}

// Linear congruential noise in [-1, 1], seeded per sound.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_State(seed) {}
    double Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        return static_cast<double>(m_State >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t m_State;
};

double NoteHz(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Samples Silence(double seconds)
{
    return Samples(static_cast<std::size_t>(seconds * SampleRate), 0.0);
}

enum class Wave
{
    Sine,
    Triangle,
    SoftSquare
};

// Adds a plucked note: a short attack, then an exponential decay with
// `decaySeconds` to fall to about a third, cut (faded) at `length`.
void AddNote(Samples& out, double start, double length, double hz, double gain, Wave wave,
             double decaySeconds, double slideHz = 0.0)
{
    const auto first = static_cast<std::size_t>(start * SampleRate);
    const auto count = static_cast<std::size_t>(length * SampleRate);
    const double attack = 0.004;
    const double release = std::min(0.03, length * 0.3);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        const double progress = t / length;
        phase += (hz + slideHz * progress) / SampleRate;
        double envelope = std::exp(-t / decaySeconds);
        envelope *= std::min(1.0, t / attack);
        envelope *= std::min(1.0, (length - t) / release);
        double value = 0.0;
        switch (wave)
        {
        case Wave::Sine:
            value = Sine(phase);
            break;
        case Wave::Triangle:
            value = Triangle(phase);
            break;
        case Wave::SoftSquare:
            value = SoftSquare(phase) * 0.7;
            break;
        }
        out[first + i] += value * envelope * gain;
    }
}

void AddNoiseBurst(Samples& out, double start, double length, double gain, double decaySeconds, Noise& noise,
                   double brightness)
{
    const auto first = static_cast<std::size_t>(start * SampleRate);
    const auto count = static_cast<std::size_t>(length * SampleRate);
    double low = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        const double white = noise.Next();
        low += (white - low) * brightness; // one-pole low-pass; brightness 1 = white
        const double fade = std::min(1.0, (length - t) / 0.005);
        out[first + i] += low * std::exp(-t / decaySeconds) * fade * gain;
    }
}

Samples Click()
{
    Samples s = Silence(0.05);
    Noise noise(11);
    AddNote(s, 0.0, 0.05, 1750.0, 0.55, Wave::Sine, 0.010, -600.0);
    AddNoiseBurst(s, 0.0, 0.02, 0.25, 0.004, noise, 0.6);
    return s;
}

Samples Coin()
{
    Samples s = Silence(0.36);
    AddNote(s, 0.0, 0.08, NoteHz(14), 0.45, Wave::SoftSquare, 0.2);   // B5
    AddNote(s, 0.07, 0.29, NoteHz(19), 0.45, Wave::SoftSquare, 0.12); // E6
    return s;
}

Samples Win()
{
    // A rising major arpeggio to a held chord.
    Samples s = Silence(1.1);
    const int steps[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
    {
        AddNote(s, 0.11 * i, 0.14, NoteHz(steps[i]), 0.35, Wave::SoftSquare, 0.12);
    }
    for (int semis : {3, 7, 10, 15})
    {
        AddNote(s, 0.44, 0.66, NoteHz(semis), 0.16, Wave::Triangle, 0.35);
    }
    return s;
}

Samples Lose()
{
    // Three falling notes, the last one sagging.
    Samples s = Silence(1.0);
    AddNote(s, 0.0, 0.22, NoteHz(-2), 0.4, Wave::Triangle, 0.2);          // G4
    AddNote(s, 0.22, 0.22, NoteHz(-5), 0.4, Wave::Triangle, 0.2);         // E4
    AddNote(s, 0.44, 0.56, NoteHz(-9), 0.45, Wave::Triangle, 0.3, -25.0); // C4 sliding down
    return s;
}

Samples Unlock()
{
    // A rising sweep that opens into a bright two-note chime.
    Samples s = Silence(0.8);
    Noise noise(29);
    AddNote(s, 0.0, 0.22, 300.0, 0.25, Wave::Triangle, 0.4, 900.0);
    AddNoiseBurst(s, 0.0, 0.2, 0.06, 0.1, noise, 0.3);
    AddNote(s, 0.2, 0.6, NoteHz(15), 0.32, Wave::Sine, 0.25); // C6
    AddNote(s, 0.2, 0.6, NoteHz(22), 0.22, Wave::Sine, 0.2);  // G6
    AddNote(s, 0.2, 0.6, NoteHz(27), 0.10, Wave::Sine, 0.12); // C7
    return s;
}

// Eight seconds at 120 beats a minute: C, A minor, F, G, a bar each, with a
// bass, an arpeggio and a soft hat. Every note ends inside the loop, so it
// repeats without a seam.
Samples Music()
{
    constexpr double Beat = 0.5;
    constexpr int Bars = 4;
    Samples s = Silence(Bars * 4 * Beat);
    Noise noise(7);
    // Chords as semitones from A4: root for the bass, then the arpeggio's notes.
    const int chords[Bars][4] = {
        {-9, 3, 7, 10},  // C: C5 E5 G5
        {-12, 0, 3, 7},  // Am: A4 C5 E5
        {-16, -4, 0, 3}, // F: F4 A4 C5
        {-14, -2, 2, 5}, // G: G4 B4 D5
    };
    const int pattern[8] = {1, 2, 3, 2, 1, 2, 3, 2};
    for (int bar = 0; bar < Bars; ++bar)
    {
        const double barStart = bar * 4 * Beat;
        const int* chord = chords[bar];
        AddNote(s, barStart, 1.9 * Beat, NoteHz(chord[0] - 12), 0.30, Wave::Triangle, 0.5);
        AddNote(s, barStart + 2 * Beat, 1.9 * Beat, NoteHz(chord[0] - 12), 0.26, Wave::Triangle, 0.5);
        for (int step = 0; step < 8; ++step)
        {
            const double at = barStart + step * Beat * 0.5;
            AddNote(s, at, Beat * 0.48, NoteHz(chord[pattern[step]]), step % 2 == 0 ? 0.16 : 0.11,
                    Wave::SoftSquare, 0.12);
        }
        for (int step = 0; step < 4; ++step)
        {
            AddNoiseBurst(s, barStart + (step + 0.5) * Beat, 0.06, 0.05, 0.015, noise, 0.9);
        }
    }
    // A little melody over the last two bars, to give the loop a shape.
    const int tune[] = {10, 12, 14, 15, 14, 10};
    for (int i = 0; i < 6; ++i)
    {
        const double length = i < 5 ? Beat * 0.9 : Beat * 2.8;
        AddNote(s, 8 * Beat + i * Beat, length, NoteHz(tune[i]), 0.12, Wave::Sine, 0.4);
    }
    return s;
}

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

std::string WavBytes(const Samples& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);             // format chunk size
    PutLe(out, 1, 2);              // PCM
    PutLe(out, 1, 2);              // mono
    PutLe(out, SampleRate, 4);     // samples a second
    PutLe(out, SampleRate * 2, 4); // bytes a second
    PutLe(out, 2, 2);              // bytes a frame
    PutLe(out, 16, 2);             // bits a sample
    out += "data";
    PutLe(out, dataBytes, 4);
    for (double value : samples)
    {
        const double clamped = std::clamp(value, -1.0, 1.0);
        const auto sample = static_cast<std::int16_t>(std::lround(clamped * 32000.0));
        PutLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

struct SoundRecipe
{
    const char* Name;
    Samples (*Make)();
};

constexpr SoundRecipe Recipes[] = {
    {"click.wav", Click}, {"coin.wav", Coin},     {"win.wav", Win},
    {"lose.wav", Lose},   {"unlock.wav", Unlock}, {"music.wav", Music},
};

} // namespace

std::vector<std::string> SoundFileNames()
{
    std::vector<std::string> names;
    for (const SoundRecipe& recipe : Recipes)
    {
        names.emplace_back(recipe.Name);
    }
    return names;
}

std::vector<SoundFile> MakeSounds()
{
    std::vector<SoundFile> files;
    for (const SoundRecipe& recipe : Recipes)
    {
        const Samples samples = recipe.Make();
        files.push_back(
            SoundFile{recipe.Name, WavBytes(samples), static_cast<double>(samples.size()) / SampleRate});
    }
    return files;
}

} // namespace game
