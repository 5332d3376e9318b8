// cw_make_sounds: writes the game's interface sounds and its music loop
// (game/content/SoundBank) as WAV files.
//
//   cw_make_sounds OUTPUT_DIR      click, coin, win, lose, unlock and music .wav

#include "game/content/SoundBank.h"
#include "platform/common/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: cw_make_sounds OUTPUT_DIR\n";
        return 2;
    }
    try
    {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        bool ok = true;
        for (const game::SoundFile& sound : game::MakeSounds())
        {
            const std::filesystem::path path = dir / sound.Name;
            if (!platform::WriteFileAtomically(path, sound.Bytes))
            {
                std::cerr << "cannot write " << path.string() << ": " << std::strerror(errno) << '\n';
                ok = false;
                continue;
            }
            std::cout << sound.Name << ": " << sound.Seconds << " s -> " << path.string() << '\n';
        }
        return ok ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::cerr << "cw_make_sounds: " << error.what() << '\n';
    }
    return 1;
}
