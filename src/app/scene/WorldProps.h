#pragma once
// The main scene's world: what stays while world scenes come and go.
//
// The site runs along z: the building stands at the origin (where the
// building templates put it), the gate at BuildingSource::GatePosition in
// front of it, the truck behind the gate with its bed open to the sky (the
// crew waits in it and the pieces land in it), and the spawn point for
// workers hired during play beside the truck. The camera looks over the
// truck's cab at the whole site, framed for a portrait screen.

#include <glm/vec3.hpp>

#include <glm/vec4.hpp>

namespace engine
{
class Engine;
class ParticleSystem;
class Scene;
} // namespace engine

namespace app
{

// Where the crew waits and the pieces are thrown: the middle of the truck's bed, on its floor.
inline constexpr glm::vec3 TruckPosition{0.0f, 0.52f, -8.5f};
// Where workers bought during play appear.
inline constexpr glm::vec3 SpawnPosition{-2.0f, 0.0f, -7.0f};

// A ground under every world scene's own, wider, so no edge shows.
void AddGround(engine::Scene& scene);
// Prorab with its worker templates, the truck (with the heap of delivered
// pieces), the gate, the spawn point, the crew's effects and the dust of a
// building's arrival.
void AddCrewSite(engine::Scene& scene, engine::Engine& engine);
// A particle effect of the site, a root object at `position`: it shows only
// what it is told to (no emission of its own), sprays upward and falls back,
// in real time.
engine::ParticleSystem& AddEffect(engine::Scene& scene, const char* name, glm::vec3 position,
                                  glm::vec4 color);
// The engine camera that frames the site.
void AddCamera(engine::Scene& scene);

} // namespace app
