#pragma once
// A small lively scene for the desktop window and screenshots until the
// game's main scene is assembled: a ground plane, a building of boxes, a
// truck, and a crew of box figures carrying bricks from the building to the
// truck with tweens. Swap this one call for the main scene's assembly.

namespace engine
{
class Engine;
class Scene;
} // namespace engine

namespace app
{

// Builds and wakes the scene in `engine`; returns it.
engine::Scene& BuildShowcaseScene(engine::Engine& engine);

} // namespace app
