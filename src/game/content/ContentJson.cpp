#include "game/content/ContentJson.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace game::content
{

void FieldReader::Fail(std::string_view key, std::string problem) const
{
    m_Errors.push_back({m_File, key.empty() ? m_Entry : EntryOf(key), std::move(problem)});
}

std::string FieldReader::EntryOf(std::string_view key) const
{
    return m_Entry.empty() ? std::string(key) : m_Entry + "." + std::string(key);
}

const nlohmann::json* FieldReader::Find(std::string_view key) const
{
    const auto it = m_Object.find(key);
    return it == m_Object.end() ? nullptr : &*it;
}

bool FieldReader::String(std::string_view key, std::string& out, bool required) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        if (required)
        {
            Fail(key, "missing; expected a text");
        }
        return !required;
    }
    if (!value->is_string())
    {
        Fail(key, "expected a text");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Int(std::string_view key, std::int32_t& out, bool required, std::int32_t min) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        if (required)
        {
            Fail(key, "missing; expected a whole number from " + std::to_string(min) + " up");
        }
        return !required;
    }
    if (!value->is_number_integer() || value->get<std::int64_t>() < min ||
        value->get<std::int64_t>() > INT32_MAX)
    {
        Fail(key, "expected a whole number from " + std::to_string(min) + " up");
        return false;
    }
    out = value->get<std::int32_t>();
    return true;
}

bool FieldReader::UInt64(std::string_view key, std::uint64_t& out, bool required) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        if (required)
        {
            Fail(key, "missing; expected a whole number from 0 up");
        }
        return !required;
    }
    if (!value->is_number_unsigned())
    {
        Fail(key, "expected a whole number from 0 up");
        return false;
    }
    out = value->get<std::uint64_t>();
    return true;
}

bool FieldReader::Float(std::string_view key, float& out, bool required) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        if (required)
        {
            Fail(key, "missing; expected a number");
        }
        return !required;
    }
    if (!value->is_number() || !std::isfinite(value->get<double>()))
    {
        Fail(key, "expected a number");
        return false;
    }
    out = value->get<float>();
    return true;
}

bool FieldReader::Bool(std::string_view key, bool& out) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return true;
    }
    if (!value->is_boolean())
    {
        Fail(key, "expected true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

namespace
{

bool Numbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, float* out)
{
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>()))
        {
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

} // namespace

bool FieldReader::Vec3(std::string_view key, glm::vec3& out, bool required) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        if (required)
        {
            Fail(key, "missing; expected three numbers [x, y, z]");
        }
        return !required;
    }
    float numbers[3];
    if (!Numbers(*value, 3, 3, numbers))
    {
        Fail(key, "expected three numbers [x, y, z]");
        return false;
    }
    out = glm::vec3(numbers[0], numbers[1], numbers[2]);
    return true;
}

bool FieldReader::Quat(std::string_view key, glm::quat& out) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return true;
    }
    float n[4];
    if (!Numbers(*value, 4, 4, n) || (n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0))
    {
        Fail(key, "expected a rotation as four numbers [x, y, z, w], not all 0");
        return false;
    }
    out = glm::normalize(glm::quat(n[3], n[0], n[1], n[2]));
    return true;
}

bool FieldReader::Color(std::string_view key, glm::vec4& out) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return true;
    }
    float n[4] = {0, 0, 0, 1};
    bool ok = Numbers(*value, 3, 4, n);
    for (float channel : n)
    {
        ok = ok && channel >= 0.0f && channel <= 1.0f;
    }
    if (!ok)
    {
        Fail(key, "expected a colour as three or four numbers from 0 to 1 [r, g, b(, a)]");
        return false;
    }
    out = glm::vec4(n[0], n[1], n[2], n[3]);
    return true;
}

void FieldReader::RejectUnknown(std::initializer_list<std::string_view> known) const
{
    for (const auto& [key, value] : m_Object.items())
    {
        bool found = false;
        for (std::string_view name : known)
        {
            found = found || name == key;
        }
        if (!found)
        {
            Fail(key, "unknown field");
        }
    }
}

std::string ValidateFileName(std::string_view name)
{
    if (name.empty())
    {
        return "the name is empty";
    }
    if (name.find("..") != std::string_view::npos)
    {
        return "the name contains \"..\"; it names a file, so it must stay inside its folder";
    }
    for (const char c : name)
    {
        if (c == '/' || c == '\\' || c == ':')
        {
            return "the name contains a path separator; it names a file, so it must stay inside its folder";
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        {
            return "the name contains a control character";
        }
    }
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '.')
    {
        return "the name starts or ends with a space or starts with '.'";
    }
    return {};
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel, nlohmann::json& out,
                  ContentErrors& errors)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        errors.push_back({fileLabel, "", "file not found (looked for " + path.string() + ")"});
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    try
    {
        out = nlohmann::json::parse(text.str());
    }
    catch (const nlohmann::json::parse_error& error)
    {
        errors.push_back({fileLabel, "", std::string("not valid JSON: ") + error.what()});
        return false;
    }
    return true;
}

} // namespace game::content
