/*
 * Reads single fields out of a parsed JSON object, checks their shape, and collects problems as
 * ContentErrors in the caller's list instead of throwing. A FieldReader method looks its key up
 * through Find and assigns its target only once the checks have passed; Fail labels a problem with
 * the file and the entry path. The free functions at the end come first in use: they load a file's
 * text and parse it into the JSON that readers then refer to. A reader holds that JSON and the
 * error list by reference, so both must outlive it.
 */
#include "game/content/ContentJson.h"

#include "engine/scene/JsonNumber.h"
#include "platform/common/AtomicFile.h"

#include <cmath>
#include <optional>
#include <string>

namespace game::content
{

namespace
{
// Shared by Float, Vec3 and Quat; the bounds are the largest finite float, rounded.
constexpr const char* FloatRange = "numbers here lie between -3.4e38 and 3.4e38";
}

// Can be const because the error list is held by reference: only the caller's vector changes, not
// the reader.
void FieldReader::Fail(std::string_view key, std::string problem) const
{
    m_Errors.push_back({m_File, key.empty() ? m_Entry : EntryOf(key), std::move(problem)});
}

// A reader for the file's root has an empty entry, so its keys stand alone: "Worlds" at the root,
// but "Worlds[0].Name" for the key Name in the entry Worlds[0].
std::string FieldReader::EntryOf(std::string_view key) const
{
    return m_Entry.empty() ? std::string(key) : m_Entry + "." + std::string(key);
}

// The pointer leads into the JSON object itself and is valid only while that object lives
// unchanged. A key whose value is JSON null is still found, so the type checks refuse it even for
// an optional field.
const nlohmann::json* FieldReader::Find(std::string_view key) const
{
    const auto it = m_Object.find(key);
    return it == m_Object.end() ? nullptr : &*it;
}

// An absent optional field counts as success, so a result of true does not prove that `out` was
// written.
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
    const std::string expected = "expected a whole number from " + std::to_string(min) + " up";
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        if (required)
        {
            Fail(key, "missing; " + expected);
        }
        return !required;
    }
    std::int32_t number = 0;
    const engine::NumberFit fit = engine::ReadWhole(*value, number);
    // Tested before the general case so that the message can name the upper limit, which
    // `expected` leaves out.
    if (fit == engine::NumberFit::TooLarge)
    {
        Fail(key, "too large: at most " + std::to_string(INT32_MAX));
        return false;
    }
    // `min` itself is allowed: with min 1, a value of 1 passes and 0 is refused with "expected a
    // whole number from 1 up".
    if (fit != engine::NumberFit::Fits || number < min)
    {
        Fail(key, expected);
        return false;
    }
    out = number;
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
    std::uint64_t number = 0;
    const engine::NumberFit fit = engine::ReadWhole(*value, number);
    if (fit == engine::NumberFit::TooLarge)
    {
        Fail(key, "too large: at most " + std::to_string(UINT64_MAX));
        return false;
    }
    if (fit != engine::NumberFit::Fits)
    {
        Fail(key, "expected a whole number from 0 up");
        return false;
    }
    out = number;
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
    float number = 0.0f;
    const engine::NumberFit fit = engine::ReadFloat(*value, number);
    if (fit == engine::NumberFit::TooLarge)
    {
        Fail(key, std::string("too large: ") + FloatRange);
        return false;
    }
    if (fit != engine::NumberFit::Fits)
    {
        Fail(key, "expected a number");
        return false;
    }
    out = number;
    return true;
}

// There is no `required` parameter: an absent flag is success and keeps the caller's default. The
// numbers 0 and 1 are not booleans in JSON and are refused.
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

// False (with `tooLarge` set when that was why) unless `value` is a list of
// minCount to maxCount numbers that fit single precision.
bool Numbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount, float* out,
             bool& tooLarge)
{
    tooLarge = false;
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
    {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        // Elements go straight to `out`, so a failure at the third leaves the first two written.
        // Callers therefore pass a scratch array with room for maxCount and use it only on
        // success.
        const engine::NumberFit fit = engine::ReadFloat(value[i], out[i]);
        if (fit != engine::NumberFit::Fits)
        {
            tooLarge = fit == engine::NumberFit::TooLarge;
            return false;
        }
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
    bool tooLarge = false;
    if (!Numbers(*value, 3, 3, numbers, tooLarge))
    {
        Fail(key, tooLarge ? std::string("a number is too large: ") + FloatRange
                           : "expected three numbers [x, y, z]");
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
    bool tooLarge = false;
    // The order matters: n has no initial values, and the comparison with 0 runs only after
    // Numbers has filled all four. Four zeros have length 0, which NormalizedRotation would divide
    // by.
    if (!Numbers(*value, 4, 4, n, tooLarge) || (n[0] == 0 && n[1] == 0 && n[2] == 0 && n[3] == 0))
    {
        Fail(key, tooLarge ? std::string("a number is too large: ") + FloatRange
                           : "expected a rotation as four numbers [x, y, z, w], not all 0");
        return false;
    }
    out = NormalizedRotation(n);
    return true;
}

glm::quat NormalizedRotation(const float xyzw[4])
{
    double squares = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        squares += static_cast<double>(xyzw[i]) * static_cast<double>(xyzw[i]);
    }
    const double length = std::sqrt(squares);
    // The constructor takes w first, though the array holds it last. For [0, 0, 3, 4] the squares
    // add up to 25, the length is 5, and the result is w 0.8, x 0, y 0, z 0.6.
    return glm::quat(static_cast<float>(xyzw[3] / length), static_cast<float>(xyzw[0] / length),
                     static_cast<float>(xyzw[1] / length), static_cast<float>(xyzw[2] / length));
}

bool FieldReader::Color(std::string_view key, glm::vec4& out) const
{
    const nlohmann::json* value = Find(key);
    if (value == nullptr)
    {
        return true;
    }
    // Alpha starts at 1 and Numbers overwrites only as many channels as the list has, so [0.2,
    // 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1).
    float n[4] = {0, 0, 0, 1};
    bool tooLarge = false;
    bool ok = Numbers(*value, 3, 4, n, tooLarge);
    for (float channel : n)
    {
        ok = ok && channel >= 0.0f && channel <= 1.0f;
    }
    if (!ok)
    {
        // A number too large for a float gets this message too, since it lies outside 0 to 1
        // anyway.
        Fail(key, "expected a colour as three or four numbers from 0 to 1 [r, g, b(, a)]");
        return false;
    }
    out = glm::vec4(n[0], n[1], n[2], n[3]);
    return true;
}

void FieldReader::RejectUnknown(std::initializer_list<std::string_view> known) const
{
    // Goes on after a stray key, so one call reports them all. A field the caller reads must also
    // be in `known`, or valid content is refused.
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

std::optional<std::string> ReadContentText(const std::filesystem::path& path, const std::string& fileLabel,
                                           ContentErrors& errors)
{
    // Read whole: a stream copied through its buffer costs a call a character,
    // which a phone's browser feels at start.
    std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text)
    {
        errors.push_back({fileLabel, "", "file not found (looked for " + path.string() + ")"});
    }
    return text;
}

bool ParseJsonText(const std::string& text, const std::string& fileLabel, nlohmann::json& out,
                   ContentErrors& errors)
{
    try
    {
        // The parse finishes before the assignment, so a syntax error leaves `out` as it was.
        out = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& error) // a syntax error, or a number beyond any range (1e400)
    {
        errors.push_back({fileLabel, "", std::string("not valid JSON: ") + error.what()});
        return false;
    }
    return true;
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel, nlohmann::json& out,
                  ContentErrors& errors)
{
    const std::optional<std::string> text = ReadContentText(path, fileLabel, errors);
    // A missing file ends here with its own error; the && keeps the empty optional from being
    // dereferenced.
    return text && ParseJsonText(*text, fileLabel, out, errors);
}

} // namespace game::content
