#pragma once
// TrialScene: a scene that content is built into and thrown away at once, so
// the content check finds what only shows while content is built (a scene
// component's fields, a template's tree) instead of a later load failing in
// front of the player. Nothing in it ever wakes: it stays in the Building
// state until it is unloaded, which destroys it whole.
//
// It uses the current engine, or while none exists (the content check of
// the command line) one of its own for its lifetime.

#include "engine/core/Engine.h"

#include <optional>

namespace game
{

class TrialScene
{
public:
    TrialScene();
    ~TrialScene();
    TrialScene(const TrialScene&) = delete;
    TrialScene& operator=(const TrialScene&) = delete;

    engine::Scene& Scene() { return *m_Scene; }

private:
    std::optional<engine::Engine> m_OwnEngine;
    engine::Scene* m_Scene = nullptr;
};

} // namespace game
