/*
 * Splits opening the program into a loading step that can fail and a building step that follows
 * what was loaded. The Showcase flag in the source carries the choice from one to the other.
 */
#include "app/run/StartScene.h"

#include "app/run/ShowcaseScene.h"
#include "app/scene/GameContent.h"

namespace app
{

std::optional<StartSceneSource> LoadStartScene(const Options& options, std::ostream& errors)
{
    StartSceneSource source;
    if (options.Showcase)
    {
        // Returns before the assets folder is touched, leaving Content empty.
        source.Showcase = true;
        return source;
    }
    std::optional<game::Content> content = LoadGameContent(options.AssetsDir, errors);
    if (!content)
    {
        return std::nullopt;
    }
    source.Content = std::move(*content);
    return source;
}

engine::Scene& BuildStartScene(engine::Engine& engine, const StartSceneSource& source,
                               const GameSceneOptions& options)
{
    // The showcase takes no scene options, so `options` has no effect here.
    if (source.Showcase)
    {
        return BuildShowcaseScene(engine);
    }
    return BuildGameScene(engine, source.Content, options);
}

} // namespace app
