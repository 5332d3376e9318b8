#include "engine/scene/ComponentFields.h"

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
} // namespace

const nlohmann::json* ComponentFields::Find(std::string_view key) const
{
    if (!m_Fields.is_object())
    {
        return nullptr;
    }
    const std::string name(key);
    if (std::find(m_Read.begin(), m_Read.end(), name) == m_Read.end())
    {
        m_Read.push_back(name);
    }
    auto it = m_Fields.find(name);
    return it == m_Fields.end() ? nullptr : &*it;
}

bool ComponentFields::Has(std::string_view key) const
{
    return m_Fields.is_object() && m_Fields.contains(std::string(key));
}

float ComponentFields::Float(std::string_view key, float fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_number())
    {
        throw SceneFileError(Quote(key) + " must be a number");
    }
    return value->get<float>();
}

int ComponentFields::Int(std::string_view key, int fallback) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_number_integer())
    {
        throw SceneFileError(Quote(key) + " must be an integer");
    }
    const auto number = value->get<std::int64_t>();
    if (number < INT32_MIN || number > INT32_MAX)
    {
        throw SceneFileError(Quote(key) + " is out of range");
    }
    return static_cast<int>(number);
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

std::vector<float> ComponentFields::Numbers(std::string_view key, std::size_t minCount, std::size_t maxCount,
                                            const char* shape) const
{
    const nlohmann::json* value = Find(key);
    std::vector<float> numbers;
    if (value == nullptr)
    {
        return numbers;
    }
    bool ok = value->is_array() && value->size() >= minCount && value->size() <= maxCount;
    if (ok)
    {
        for (const auto& item : *value)
        {
            if (!item.is_number())
            {
                ok = false;
                break;
            }
            numbers.push_back(item.get<float>());
        }
    }
    if (!ok)
    {
        throw SceneFileError(Quote(key) + " must be " + shape);
    }
    return numbers;
}

glm::vec2 ComponentFields::Vec2(std::string_view key, glm::vec2 fallback) const
{
    const auto n = Numbers(key, 2, 2, "an array of 2 numbers");
    return n.empty() ? fallback : glm::vec2(n[0], n[1]);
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

const nlohmann::json& ComponentFields::Raw(std::string_view key) const
{
    static const nlohmann::json Null;
    const nlohmann::json* value = Find(key);
    return value == nullptr ? Null : *value;
}

std::string ComponentFields::FirstUnread() const
{
    if (!m_Fields.is_object())
    {
        return {};
    }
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
