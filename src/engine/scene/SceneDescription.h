#pragma once
// SceneDescription: a scene file parsed into plain data, with no engine
// objects, so it can be made on a worker thread and built on the main one.

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine
{

struct ComponentDescription
{
    std::string Type;
    nlohmann::json Fields = nlohmann::json::object();
    std::string Entry; // e.g. "objects[2].components[1]", for error messages
};

struct ObjectDescription
{
    std::string Name;
    bool Active = true;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<ComponentDescription> Components;
    std::vector<ObjectDescription> Children;
    std::string Entry;
};

struct SceneDescription
{
    std::vector<ObjectDescription> Objects;
};

} // namespace engine
