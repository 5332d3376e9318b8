#pragma once
// Reading, writing and building the template files of buildings
// (format in BuildingDescription.h).
//
// - ParseBuilding: checks one file's JSON; every problem is reported, with
//   the file label and the entry ("Pieces[3].Scale").
// - BuildingToJson / DescribeBuilding: the preparation tool's side: a sorted
//   building in a scene becomes a description and then the file's JSON.
// - BuildBuilding: makes the building's object tree in a scene (normally the
//   template scene) with its DestroyedObject, Pieces and meshes, the stored
//   taking order and carrying scales.

#include "game/content/BuildingDescription.h"
#include "game/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine
{
class Scene;
}

namespace game
{

class DestroyedObject;

// False when anything was wrong (the errors say what); `out` is then partial.
bool ParseBuilding(const nlohmann::json& json, std::string_view fileLabel, BuildingDescription& out,
                   ContentErrors& errors);

nlohmann::ordered_json BuildingToJson(const BuildingDescription& building);
// The file's text: the same JSON, one piece a line, for readable diffs.
std::string BuildingFileText(const BuildingDescription& building);

// The building's direct children and the order of its stored piece list.
BuildingDescription DescribeBuilding(const DestroyedObject& building);

DestroyedObject& BuildBuilding(const BuildingDescription& building, engine::Scene& scene);

// Names of the primitive shapes in files ("Box", "Cylinder", "Sphere").
const char* ShapeName(engine::PrimitiveShape shape);
bool ParseShape(std::string_view name, engine::PrimitiveShape& out);

} // namespace game
