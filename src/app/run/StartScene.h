#pragma once
// The scene the program opens with, in the window and in screenshots alike:
// the game's main scene, or with --showcase the small showcase scene (a rig
// for the renderer and the UI that needs no content).
//
// Content is read first, on its own (LoadStartScene), so that a run on broken
// content stops before a window opens.

#include "app/run/CommandLine.h"
#include "app/scene/GameScene.h"

#include <optional>
#include <ostream>

namespace app
{

struct StartSceneSource
{
    bool Showcase = false;
    game::Content Content; // the game's, when not the showcase
};

// Nothing (after printing every content error to `errors`) when the content is broken.
std::optional<StartSceneSource> LoadStartScene(const Options& options, std::ostream& errors);

// Builds and wakes the scene; the game's platform services must be set.
engine::Scene& BuildStartScene(engine::Engine& engine, const StartSceneSource& source,
                               const GameSceneOptions& options = {});

} // namespace app
