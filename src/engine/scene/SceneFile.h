#pragma once
// SceneFile: the JSON form of a world scene.
//
//   {
//     "objects": [
//       {
//         "name": "Truck",
//         "active": true,
//         "transform": { "position": [0, 0, 4], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//         "components": [ { "type": "Spinner", "fields": { "speed": 2.5 } } ],
//         "children": [ { "name": "Wheel" } ]
//       }
//     ]
//   }
//
// Every key but "name" is optional. "rotation" is Euler angles in degrees
// (applied z, then x, then y) or a quaternion [x, y, z, w]. Component types
// come from the ComponentRegistry. Unknown keys are errors, so typos show.
// An error names the file, the entry and what is wrong:
//   "scenes/Forest.json: objects[2].children[0].components[1]: unknown component type 'Foo'"

#include "engine/scene/SceneDescription.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine
{

class Scene;

class SceneFile
{
public:
    // Any thread. On failure returns false and sets `error`.
    static bool Parse(std::string_view text, std::string_view fileLabel, SceneDescription& out,
                      std::string& error);
    static bool Read(const std::filesystem::path& path, std::string_view fileLabel, SceneDescription& out,
                     std::string& error);

    // Main thread. Creates the objects and components as roots of `scene`
    // (normally Building). On failure returns false and sets `error`; objects
    // made before the fault stay, the caller discards the scene.
    static bool Instantiate(const SceneDescription& description, Scene& scene, std::string_view fileLabel,
                            std::string& error);

    // Checks that every component type is registered, before anything is made.
    static bool CheckTypes(const SceneDescription& description, std::string_view fileLabel,
                           std::string& error);
};

} // namespace engine
