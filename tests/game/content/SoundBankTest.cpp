#include "game/content/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

// The browser build makes the sounds at start instead of downloading the
// packaged files: both must be the same sounds, byte for byte.
TEST(SoundBankTest, MakesTheBytesOfThePackagedSounds)
{
    const std::filesystem::path folder = std::filesystem::path(CW_ASSETS_DIR) / "sounds";
    std::size_t files = 0;
    for (const game::SoundFile& sound : game::MakeSounds())
    {
        std::ifstream in(folder / sound.Name, std::ios::binary);
        ASSERT_TRUE(in) << sound.Name << " is not packaged";
        const std::string packaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(packaged == sound.Bytes) << sound.Name << " differs from the packaged file";
        ++files;
    }
    std::size_t packagedFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        packagedFiles += entry.path().extension() == ".wav" ? 1 : 0;
    }
    EXPECT_EQ(files, packagedFiles); // every packaged sound is made
}

} // namespace
