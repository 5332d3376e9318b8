/*
 * Hands on the loaded content only when it has no errors; otherwise it writes each error and a
 * closing count to the given stream and returns nothing.
 */
#include "app/scene/GameContent.h"

namespace app
{

std::optional<game::Content> LoadGameContent(const std::filesystem::path& assetsDir, std::ostream& errors)
{
    game::ContentLoadResult result = game::LoadContent(assetsDir);
    if (result.Ok())
    {
        // Data is a member of a local, which a plain return would copy; the move avoids copying
        // the whole content.
        return std::move(result.Data);
    }
    for (const game::ContentError& error : result.Errors)
    {
        errors << "crumbleworks: " << error.ToString() << '\n';
    }
    errors << "crumbleworks: the game does not start on broken content: " << result.Errors.size()
           << (result.Errors.size() == 1 ? " error" : " errors") << " in " << assetsDir.string()
           << " (fix them, then check with --check-content; --assets DIR picks another folder)\n";
    return std::nullopt;
}

} // namespace app
