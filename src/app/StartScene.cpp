/*
 * Forwards to the showcase builder and returns its scene.
 */
#include "app/StartScene.h"

#include "app/ShowcaseScene.h"

namespace app
{

engine::Scene& BuildStartScene(engine::Engine& engine)
{
    return BuildShowcaseScene(engine);
}

} // namespace app
