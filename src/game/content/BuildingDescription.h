#pragma once
// BuildingDescription: a building template as plain data, the form of the
// template files under assets/buildings/<Name>.json:
//
//   { "Name": "Hut",
//     "Position": [0, 0, 0], "Rotation": [0, 0, 0, 1], "Scale": [1, 1, 1],
//     "Pieces": [
//       { "Name": "Piece0", "Position": [0, 0.25, 0], "Rotation": [0, 0, 0, 1],
//         "Scale": [0.5, 0.5, 0.5], "Shape": "Box", "Color": [0.8, 0.7, 0.5, 1],
//         "ScaleInHands": 0.4 },
//       ... ],
//     "TakingOrder": [3, 0, 2, 1] }
//
// Pieces are the building's direct children, in hierarchy order, each a unit
// primitive (Box, Cylinder or Sphere) scaled by its transform; "Active",
// "Rotation" (quaternion x, y, z, w), "Shape" and "Color" are optional.
// TakingOrder lists piece indices in the order the workers take them (first
// entry first), as the preparation tool worked it out; ScaleInHands likewise.
// A piece lies within MaxPieceOffset of the building's origin on every axis.

#include "engine/graphics/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace game
{

// How far (building units, each axis) a piece may sit from the building's
// origin: the crew walks from the gate to the building, and a piece beyond
// this could never be reached, so its level could never be won.
constexpr float MaxPieceOffset = 20.0f;

struct PieceDescription
{
    std::string Name;
    bool Active = true;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    engine::PrimitiveShape Shape = engine::PrimitiveShape::Box;
    glm::vec4 Color{1.0f};
    float ScaleInHands = 1.0f;
};

struct BuildingDescription
{
    std::string Name;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<PieceDescription> Pieces;
    std::vector<int> TakingOrder; // indices into Pieces, first taken first
};

} // namespace game
