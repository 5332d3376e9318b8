/*
 * Follows a picture from the draw callback to a PNG on disk and back. CaptureOffscreen calls the
 * callback once per frame and saves the last picture, which ReadPng then loads so that single
 * pixels can be checked. The PNG writer and reader are also tried alone, without any rendering.
 * Failures have to arrive as RenderError, and where the message is checked it must contain the
 * file's path.
 */
#include "render/OffscreenCapture.h"
#include "render/PngReader.h"
#include "render/PngWriter.h"
#include "render/RenderError.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace render::test
{
namespace
{

// A folder that is deleted with all its contents at the end of the scope, also when an ASSERT
// leaves the test early. The process id keeps test programs running side by side apart, the
// counter the folders within one program.
class TempFolder
{
public:
    TempFolder()
    {
        m_Path = std::filesystem::temp_directory_path() /
                 ("cw_render_test_" + std::to_string(::getpid()) + "_" + std::to_string(s_Next++));
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_Path); }
    std::string File(const char* name) const { return (m_Path / name).string(); }

private:
    std::filesystem::path m_Path;
    inline static int s_Next = 0;
};

TEST(OffscreenCaptureTest, RendersEveryFrameAndSavesTheLastAsPng)
{
    TempFolder folder;
    const std::string path = folder.File("shot.png");
    std::vector<int> framesDrawn;
    CaptureOffscreen(
        48, 32, 3,
        [&](Renderer& renderer, glm::ivec2 size, int frameIndex)
        {
            framesDrawn.push_back(frameIndex);
            EXPECT_EQ(size, glm::ivec2(48, 32));
            RenderFrame frame;
            frame.ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
            // Each frame moves the square; the file must hold the last one.
            frame.UiQuads.push_back(
                UiQuad::Rect(float(frameIndex * 16), 0, 16, 32, {0.0f, 1.0f, 0.0f, 1.0f}));
            renderer.Draw(frame, size);
        },
        path);

    EXPECT_EQ(framesDrawn, (std::vector<int>{0, 1, 2}));
    const Image image = ReadPng(path);
    ASSERT_EQ(image.Width, 48);
    ASSERT_EQ(image.Height, 32);
    // The last frame has index 2, so its square spans x from 2 * 16 = 32 to 48 and column 40 is
    // green. Column 8 was green only in frame 0, whose square spans 0 to 16.
    EXPECT_EQ(image.At(40, 10).G, 255);
    EXPECT_EQ(image.At(40, 10).A, 255) << "screenshots are opaque";
    EXPECT_EQ(image.At(8, 10).G, 0) << "the first frame's square must not be in the file";
    // Only the finished file may remain, with no temporary one beside it.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(OffscreenCaptureTest, UnwritablePathFailsNamingTheFile)
{
    const std::string path = "/nonexistent-folder-for-cw-tests/shot.png";
    try
    {
        CaptureOffscreen(
            8, 8, 1, [](Renderer& renderer, glm::ivec2 size, int) { renderer.Draw({}, size); }, path);
        FAIL() << "writing into a missing folder succeeded";
    }
    catch (const RenderError& error)
    {
        // Other troubles throw RenderError too, so the type alone would not show that the path was
        // the cause.
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

TEST(PngTest, WrittenPictureReadsBackTheSame)
{
    TempFolder folder;
    Image image(5, 3);
    // Neighbouring bytes differ, so a swapped channel or a shifted row would show. The cast wraps:
    // byte 37 is 259, stored as 3. Alpha varies too and must survive.
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = static_cast<std::uint8_t>(i * 7);
    WritePng(folder.File("round.png"), image);
    const Image back = ReadPng(folder.File("round.png"));
    EXPECT_EQ(back.Width, 5);
    EXPECT_EQ(back.Height, 3);
    EXPECT_EQ(back.Pixels, image.Pixels);
}

TEST(PngTest, MissingOrBrokenFilesAreErrorsNamingThePath)
{
    TempFolder folder;
    EXPECT_THROW(ReadPng(folder.File("missing.png")), RenderError);
    // A picture without pixels is refused rather than written.
    EXPECT_THROW(WritePng(folder.File("empty.png"), Image()), RenderError);
    const std::string notPng = folder.File("text.png");
    // This file exists and opens, so the error has to come from its contents.
    std::FILE* file = std::fopen(notPng.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    try
    {
        ReadPng(notPng);
        FAIL() << "a text file read as a PNG";
    }
    catch (const RenderError& error)
    {
        EXPECT_NE(std::string(error.what()).find(notPng), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace render::test
