#pragma once
// ComponentFields: the fields of one component entry of a scene file, as its
// reader sees them. Each getter returns the default when the field is absent
// and throws SceneFileError when it has the wrong shape. Fields nobody asked
// for are reported as unknown after the reader ran, so typos do not pass.

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class ComponentFields
{
public:
    explicit ComponentFields(const nlohmann::json& fields) : m_Fields(fields) {}

    float Float(std::string_view key, float fallback = 0.0f) const;
    int Int(std::string_view key, int fallback = 0) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    std::string String(std::string_view key, std::string fallback = {}) const;
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback = glm::vec3(0.0f)) const;
    // Three or four numbers (alpha 1 when three).
    glm::vec4 Color(std::string_view key, glm::vec4 fallback = glm::vec4(1.0f)) const;

    // The first field no getter asked for, or empty.
    std::string FirstUnread() const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    std::vector<float> Numbers(std::string_view key, std::size_t minCount, std::size_t maxCount,
                               const char* shape) const;

    const nlohmann::json& m_Fields;
    mutable std::vector<std::string> m_Read;
};

} // namespace engine
