/*
 * Checks that ShaderProgram reports bad GLSL by throwing a RenderError from its constructor, with
 * a message that tells a compile failure from a link failure. The fixture supplies the OpenGL ES
 * context that compiling needs.
 */
#include "OffscreenFixture.h"

#include "render/ShaderProgram.h"

namespace render::test
{
namespace
{

class ShaderProgramTest : public OffscreenFixture
{
};

// Compiles by itself, so the failures below come from the fragment source or from joining the two
// stages. The version directive has to open the source.
const char* const ValidVertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";

TEST_F(ShaderProgramTest, CompileErrorNamesTheProgramTheStageAndTheDriverLog)
{
    const char* brokenFragment =
        "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(undeclared); }\n";
    try
    {
        ShaderProgram program("broken", ValidVertex, brokenFragment);
        FAIL() << "a fragment shader with an undeclared name compiled";
    }
    catch (const RenderError& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("'broken'"), std::string::npos) << message;
        EXPECT_NE(message.find("fragment stage does not compile"), std::string::npos) << message;
        // The undeclared identifier stands in for the log, as drivers name it in their error.
        EXPECT_NE(message.find("undeclared"), std::string::npos)
            << "the driver's log is missing: " << message;
    }
}

TEST_F(ShaderProgramTest, LinkErrorIsReported)
{
    // The fragment stage reads a varying the vertex stage never writes.
    const char* fragment = "#version 300 es\nprecision mediump float;\nin vec4 v_Missing;\nout vec4 o;\n"
                           "void main() { o = v_Missing; }\n";
    try
    {
        ShaderProgram program("unlinked", ValidVertex, fragment);
        FAIL() << "stages with a missing varying linked";
    }
    catch (const RenderError& error)
    {
        EXPECT_NE(std::string(error.what()).find("do not link"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace render::test
