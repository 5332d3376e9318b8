/*
 * Reads one component's JSON fields as typed values and keeps track of which keys were asked for.
 * Each typed getter reaches the JSON through Find, which notes the key in m_Read even when the
 * lookup fails; Vec3 and Color get there by way of Numbers. FirstUnread compares the object's keys
 * with that list, so its answer means something only after the reader has made all its calls.
 */
#include "engine/scene/ComponentFields.h"

#include "engine/scene/JsonNumber.h"
#include "engine/scene/SceneFileError.h"

#include <algorithm>

namespace engine
{

namespace
{
std::string Quote(std::string_view key)
{
    return "field '" + std::string(key) + "'";
}

constexpr const char* FloatRange = "numbers here lie between -3.4e38 and 3.4e38";

// `what` names the value in the error: a field, or one number of a field's list.
float ReadFloatOrThrow(const nlohmann::json& value, const std::string& field, const std::string& what,
                       const char* shape)
{
    float number = 0.0f;
    switch (ReadFloat(value, number))
    {
    case NumberFit::Fits:
        return number;
    case NumberFit::TooLarge:
        throw SceneFileError(what + " is too large: " + FloatRange);
    // Any other misfit blames the whole field, even when `what` names one number: [1, "a", 3] read
    // by Vec3 reports that the field must be an array of 3 numbers.
    default:
        throw SceneFileError(field + " must be " + shape);
    }
}
} // namespace

const nlohmann::json* ComponentFields::Find(std::string_view key) const
{
    // Without an object each field counts as absent, so the getters return their fallbacks.
    if (!m_Fields.is_object())
    {
        return nullptr;
    }
    const std::string name(key);
    // Noted once per key, before the lookup, so asking twice does not grow the list.
    if (std::find(m_Read.begin(), m_Read.end(), name) == m_Read.end())
    {
        m_Read.push_back(name);
    }
    auto it = m_Fields.find(name);
    // The pointer leads into the JSON that m_Fields refers to, so it is good only while that JSON
    // lives unchanged.
    return it == m_Fields.end() ? nullptr : &*it;
}

float ComponentFields::Float(std::string_view key, float fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    return ReadFloatOrThrow(*value, Quote(key), Quote(key), "a number");
}

int ComponentFields::Int(std::string_view key, int fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    int number = 0;
    // Floats are turned away before ReadWhole, which would accept 3.0 as a whole number. Here 3 is
    // read and 3.0 must be written without its fraction.
    switch (value->is_number_float() ? NumberFit::NotWhole : ReadWhole(*value, number))
    {
    case NumberFit::Fits:
        return number;
    case NumberFit::TooLarge:
        throw SceneFileError(Quote(key) + " is too large: at most " + std::to_string(INT32_MAX));
    case NumberFit::TooSmall:
        throw SceneFileError(Quote(key) + " is too small: at least " + std::to_string(INT32_MIN));
    default:
        throw SceneFileError(Quote(key) + " must be an integer");
    }
}

bool ComponentFields::Bool(std::string_view key, bool fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_boolean())
    {
        throw SceneFileError(Quote(key) + " must be true or false");
    }
    return value->get<bool>();
}

std::string ComponentFields::String(std::string_view key, std::string fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_string())
    {
        throw SceneFileError(Quote(key) + " must be a string");
    }
    return value->get<std::string>();
}

// An empty result means the field is absent. That is unambiguous because the callers pass a
// minCount of 3, so a field that is present yields at least three numbers or throws.
std::vector<float> ComponentFields::Numbers(std::string_view key, std::size_t minCount, std::size_t maxCount,
                                            const char* shape) const
{
    const nlohmann::json* value = Find(key);
    std::vector<float> numbers;
    if (value == nullptr)
    {
        return numbers;
    }
    if (!value->is_array() || value->size() < minCount || value->size() > maxCount)
    {
        throw SceneFileError(Quote(key) + " must be " + shape);
    }
    for (std::size_t i = 0; i < value->size(); ++i)
    {
        numbers.push_back(ReadFloatOrThrow((*value)[i], Quote(key),
                                           Quote(key) + " number " + std::to_string(i + 1), shape));
    }
    return numbers;
}

glm::vec3 ComponentFields::Vec3(std::string_view key, glm::vec3 fallback) const
{
    const auto n = Numbers(key, 3, 3, "an array of 3 numbers");
    return n.empty() ? fallback : glm::vec3(n[0], n[1], n[2]);
}

glm::vec4 ComponentFields::Color(std::string_view key, glm::vec4 fallback) const
{
    const auto n = Numbers(key, 3, 4, "an array of 3 or 4 numbers (red, green, blue[, alpha])");
    if (n.empty())
    {
        return fallback;
    }
    return glm::vec4(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f);
}

std::string ComponentFields::FirstUnread() const
{
    if (!m_Fields.is_object())
    {
        return {};
    }
    // nlohmann::json keeps object keys sorted, so the first unread field is the first by name, not
    // by its place in the file.
    for (auto it = m_Fields.begin(); it != m_Fields.end(); ++it)
    {
        if (std::find(m_Read.begin(), m_Read.end(), it.key()) == m_Read.end())
        {
            return it.key();
        }
    }
    return {};
}

} // namespace engine
