#pragma once
// The scene the program opens with, in the window and in screenshots alike.
// Today the showcase; the game's main scene takes its place here.

namespace engine
{
class Engine;
class Scene;
} // namespace engine

namespace app
{

engine::Scene& BuildStartScene(engine::Engine& engine);

} // namespace app
