#pragma once
// The component types world scene files may use, registered with the
// engine's ComponentRegistry:
//   "MeshRenderer": { "shape": "Box" | "Cylinder" | "Sphere", "color": [r, g, b(, a)] }
//   "SkyColor": { "color": [r, g, b(, a)] }   the sky behind the world
// Safe to call more than once.

namespace game
{

void RegisterSceneComponents();

} // namespace game
