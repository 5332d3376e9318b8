// The desktop clipboard through SDL (here on its dummy video driver, which
// keeps the clipboard itself): a copied text reads back whole, including a
// code's length and non-ASCII text; an empty clipboard pastes nothing.

#include "platform/sdl/SdlClipboard.h"

#include "SdlTestDrivers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace platform
{
namespace
{

class SdlClipboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseDummySdlDrivers();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    SdlClipboard m_Clipboard;
};

TEST_F(SdlClipboardTest, ACopiedTextPastesBackWholeAndAnEmptyOneAsNothing)
{
    ASSERT_TRUE(m_Clipboard.SetText(""));
    EXPECT_FALSE(m_Clipboard.Text().has_value());
    for (const std::string& text : {std::string(4000, 'A') + "==", std::string("Ünterwald + code/=")})
    {
        ASSERT_TRUE(m_Clipboard.SetText(text));
        EXPECT_EQ(m_Clipboard.Text(), text);
    }
}

} // namespace
} // namespace platform
