#pragma once
// Small readers for content JSON: each reads one field of an object, reports
// a ContentError naming the file and entry when it has the wrong shape, and
// leaves the target unchanged then (or when the field is absent and optional).

#include "game/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game::content
{

class FieldReader
{
public:
    FieldReader(const nlohmann::json& object, std::string file, std::string entry, ContentErrors& errors)
        : m_Object(object), m_File(std::move(file)), m_Entry(std::move(entry)), m_Errors(errors)
    {
    }

    // Reports an error at this entry (or at entry.key when key is given).
    void Fail(std::string_view key, std::string problem) const;
    const std::string& Entry() const { return m_Entry; }
    std::string EntryOf(std::string_view key) const;
    const nlohmann::json* Find(std::string_view key) const;

    bool String(std::string_view key, std::string& out, bool required) const;
    bool Int(std::string_view key, std::int32_t& out, bool required, std::int32_t min) const;
    bool UInt64(std::string_view key, std::uint64_t& out, bool required) const;
    bool Float(std::string_view key, float& out, bool required) const;
    bool Bool(std::string_view key, bool& out) const;
    bool Vec3(std::string_view key, glm::vec3& out, bool required) const;
    // Four numbers x, y, z, w; normalized.
    bool Quat(std::string_view key, glm::quat& out) const;
    // Three or four numbers from 0 to 1 (alpha 1 when three).
    bool Color(std::string_view key, glm::vec4& out) const;
    // Reports every key not in `known`, so typos do not pass silently.
    void RejectUnknown(std::initializer_list<std::string_view> known) const;

private:
    const nlohmann::json& m_Object;
    std::string m_File;
    std::string m_Entry;
    ContentErrors& m_Errors;
};

// Four numbers x, y, z, w (not all 0) as a unit rotation, normalized in
// double precision: squares of very large or small floats would leave
// float's range.
glm::quat NormalizedRotation(const float xyzw[4]);

// Reads and parses a JSON file; false with an error (file, "", problem) when
// it is missing or not JSON.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel, nlohmann::json& out,
                  ContentErrors& errors);
// The two halves: the file's text (nothing, with the error, when it is
// missing), and the text's JSON (false, with the error, when it is not JSON).
std::optional<std::string> ReadContentText(const std::filesystem::path& path, const std::string& fileLabel,
                                           ContentErrors& errors);
bool ParseJsonText(const std::string& text, const std::string& fileLabel, nlohmann::json& out,
                   ContentErrors& errors);

} // namespace game::content
