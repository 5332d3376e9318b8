#pragma once
// BuildingSource: the compact, hand-editable description of a building that
// the preparation tool (tools/cw_prepare_building) turns into a template file.
//
//   { "Name": "Hut",
//     "Position": [0, 0, 0],          where the building stands (optional)
//     "Gate": [0, 0, -6],             the truck's gate (optional, GatePosition)
//     "Voxel": 0.5,                   edge of one voxel cube (optional)
//     "Palette": { "w": [0.85, 0.75, 0.55], "r": [0.7, 0.25, 0.2] },
//     "Layers": [ ["ww", "ww"],       voxels, bottom layer first; a layer's rows
//                 ["rr", "rr"] ],     run along z, characters along x; '.' and
//                                     ' ' are empty, any other character names
//                                     a palette colour
//     "Boxes": [ { "At": [0, 1.1, 0], "Size": [1.2, 0.2, 1.2],
//                  "Color": "r", "Rotation": [0, 45, 0] } ] }   extra boxes;
//                                     Color is a palette key or [r, g, b];
//                                     Rotation is Euler degrees (optional)
//
// Voxel layers are centred on the building's position in x and z and stand
// on it in y. Every voxel and box becomes one piece.
//
// PrepareBuilding places the pieces in a scene with the gate, runs Sort (the
// taking order and the carrying scales) and describes the result as the
// template the game reads.

#include "game/content/BuildingDescription.h"
#include "game/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Engine;
}

namespace game
{

struct BuildingSource
{
    // Where the truck's gate stands in the world scenes.
    static constexpr glm::vec3 GatePosition{0.0f, 0.0f, -6.0f};
    static constexpr float DefaultVoxel = 0.5f;

    std::string Name;
    glm::vec3 Position{0.0f};
    glm::vec3 Gate = GatePosition;
    std::vector<PieceDescription> Pieces; // ScaleInHands not yet worked out
};

// False when anything was wrong (the errors say what).
bool ParseBuildingSource(const nlohmann::json& json, std::string_view fileLabel, BuildingSource& out,
                         ContentErrors& errors);

// Needs the current engine; leaves no scene behind. False (with the reason in
// `error`) when the building could not be sorted.
bool PrepareBuilding(const BuildingSource& source, engine::Engine& engine, BuildingDescription& out,
                     std::string& error);

} // namespace game
