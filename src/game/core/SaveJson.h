#pragma once
// Strict reading of save records from JSON (nlohmann::json or ordered_json).
//
// A record is read whole or refused: the save service reads every record of
// the file before any service receives its own, so one malformed field
// refuses the file instead of starting the game with half a save.
// - A key that is missing, or null, leaves its field at the record's default.
// - Keys a reader does not know are ignored.
// - A value of the wrong kind (a text where a number belongs, 1.5 for a whole
//   number, a negative coin amount) or one that does not fit its field throws
//   SaveRecordError, whose message names the key.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace game
{

class SaveRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace savejson
{

// Bounds that keep every later sum of a saved count in its type: far beyond
// anything play reaches (a level a minute for two thousand years), and far
// enough below the 32-bit limit that the game's own additions never pass it.
inline constexpr std::int32_t MaxCount = 1'000'000'000;
// The last moment a calendar tick count names (9999-12-31 23:59:59.9999999):
// differences of two such moments always fit 64 bits.
inline constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

template <class Int>
Int Clamp(Int value, Int low, Int high)
{
    return value < low ? low : (value > high ? high : value);
}

// Throws unless json is an object; `what` names it in the message.
template <class Json>
void RequireObject(const Json& json, const std::string& what)
{
    if (!json.is_object())
    {
        throw SaveRecordError(what + " must be an object");
    }
}

// The value under key, or null when there is none (missing or null).
template <class Json>
const Json* Find(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

template <class Int, class Json>
Int ToInteger(const Json& value, const std::string& what)
{
    static_assert(std::is_integral_v<Int>);
    if (value.is_number_unsigned())
    {
        const auto number = value.template get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
        {
            return static_cast<Int>(number);
        }
        throw SaveRecordError(what + " is too large");
    }
    if (value.is_number_integer()) // negative
    {
        const auto number = value.template get<std::int64_t>();
        if constexpr (std::is_signed_v<Int>)
        {
            if (number >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()))
            {
                return static_cast<Int>(number);
            }
            throw SaveRecordError(what + " is too small");
        }
        throw SaveRecordError(what + " must not be negative");
    }
    throw SaveRecordError(what + " must be a whole number");
}

template <class Json, class Int>
void ReadInteger(const Json& object, const char* key, Int& field)
{
    if (const Json* value = Find(object, key))
    {
        field = ToInteger<Int>(*value, std::string("\"") + key + "\"");
    }
}

template <class Json>
void ReadText(const Json& object, const char* key, std::string& field)
{
    if (const Json* value = Find(object, key))
    {
        if (!value->is_string())
        {
            throw SaveRecordError(std::string("\"") + key + "\" must be a text");
        }
        field = value->template get<std::string>();
    }
}

// An array of records, each read with its own from_json.
template <class Json, class Record>
void ReadArray(const Json& object, const char* key, std::vector<Record>& field)
{
    const Json* value = Find(object, key);
    if (value == nullptr)
    {
        return;
    }
    const std::string what = std::string("\"") + key + "\"";
    if (!value->is_array())
    {
        throw SaveRecordError(what + " must be an array");
    }
    std::vector<Record> records;
    records.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i)
    {
        const std::string element = what + "[" + std::to_string(i) + "]";
        RequireObject((*value)[i], element);
        Record record;
        try
        {
            from_json((*value)[i], record);
        }
        catch (const SaveRecordError& error)
        {
            throw SaveRecordError(element + ": " + error.what());
        }
        records.push_back(std::move(record));
    }
    field = std::move(records);
}

} // namespace savejson
} // namespace game
