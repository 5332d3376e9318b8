/*
 * Turns scene file text into a SceneDescription, and a description into objects in a Scene. Read
 * loads the bytes and passes them to Parse, which checks structure and values but consults neither
 * the registry nor a Scene. CheckTypes looks up the component types without building anything, so
 * running it before Instantiate finds an unknown type while no object exists yet. The helpers
 * report faults by throwing EntryError, which Parse and Instantiate turn into a false return and a
 * message naming the file and entry.
 */
#include "engine/scene/SceneFile.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonNumber.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFileError.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <fstream>
#include <string>

namespace engine
{

namespace
{

using Json = nlohmann::json;

// A fault at an entry of the file.
struct EntryError
{
    // A path such as "objects[0].children[2]", or empty when the fault concerns the file's root.
    std::string Entry;
    std::string What;
};

[[noreturn]] void Fail(const std::string& entry, std::string what)
{
    throw EntryError{entry, std::move(what)};
}

// Indices count from 0. Join("objects[0]", "children", 2) gives "objects[0].children[2]", while an
// empty entry gives just "objects[2]" for key "objects".
std::string Join(const std::string& entry, const char* key, std::size_t index)
{
    std::string path = entry.empty() ? std::string(key) : entry + "." + key;
    return path + "[" + std::to_string(index) + "]";
}

// The value must already be known to be an object, since key() on an array's iterator throws.
// Callers test is_object first.
void CheckKeys(const Json& value, const std::string& entry, std::initializer_list<const char*> allowed)
{
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        bool known = false;
        for (const char* key : allowed)
        {
            known = known || it.key() == key;
        }
        if (!known)
        {
            Fail(entry, "unknown key '" + it.key() + "'");
        }
    }
}

// Returns exactly count numbers, or altCount when that is not 0, and throws otherwise. Callers
// rely on this when they index the result without checking its size.
std::vector<float> Numbers(const Json& value, const std::string& entry, const char* key, std::size_t count,
                           std::size_t altCount = 0)
{
    const bool sized =
        value.is_array() && (value.size() == count || (altCount != 0 && value.size() == altCount));
    std::vector<float> numbers;
    if (sized)
    {
        for (const auto& item : value)
        {
            float number = 0.0f;
            const NumberFit fit = ReadFloat(item, number);
            if (fit == NumberFit::TooLarge)
            {
                Fail(entry, "field '" + std::string(key) + "' number " + std::to_string(numbers.size() + 1) +
                                " is too large: numbers here lie between -3.4e38 and 3.4e38");
            }
            if (fit != NumberFit::Fits)
            {
                // Stopping here leaves fewer numbers than the array has items, which the test
                // after the loop turns into the shape error. For [1, "a", 3] it stops with one
                // number against three items.
                break;
            }
            numbers.push_back(number);
        }
    }
    if (!sized || numbers.size() != value.size())
    {
        std::string shape = "an array of " + std::to_string(count);
        if (altCount != 0)
        {
            shape += " or " + std::to_string(altCount);
        }
        Fail(entry, "field '" + std::string(key) + "' must be " + shape + " numbers");
    }
    return numbers;
}

// Keys that are absent leave the description's defaults in place: origin, no rotation, scale 1.
void ParseTransform(const Json& value, const std::string& entry, ObjectDescription& object)
{
    const std::string path = entry + ".transform";
    if (!value.is_object())
    {
        Fail(path, "must be an object");
    }
    CheckKeys(value, path, {"position", "rotation", "scale"});
    if (auto it = value.find("position"); it != value.end())
    {
        const auto n = Numbers(*it, path, "position", 3);
        object.Position = glm::vec3(n[0], n[1], n[2]);
    }
    if (auto it = value.find("rotation"); it != value.end())
    {
        const auto n = Numbers(*it, path, "rotation", 3, 4);
        if (n.size() == 3)
        {
            // Three numbers are angles in degrees about x, y and z. Quaternion products act from
            // right to left, so the turn about z applies first, then x, then y; changing the order
            // of the factors changes the orientation of any scene that uses more than one angle.
            const glm::vec3 radians = glm::radians(glm::vec3(n[0], n[1], n[2]));
            object.Rotation = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) *
                              glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                              glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
        }
        else
        {
            // In double precision: the squares of large floats would overflow.
            double squares = 0.0;
            for (const float c : n)
            {
                squares += static_cast<double>(c) * static_cast<double>(c);
            }
            const double length = std::sqrt(squares);
            // Lengths up to 1e-6 are refused before the division below, as they give no dependable
            // direction to normalise.
            if (!(length > 1e-6))
            {
                Fail(path, "field 'rotation' is a zero quaternion");
            }
            // The file lists x, y, z, w but this constructor takes w first, hence n[3] in front.
            // Dividing by the length makes it a unit quaternion: [0, 0, 0, 2] becomes the
            // identity.
            object.Rotation = glm::quat(static_cast<float>(n[3] / length), static_cast<float>(n[0] / length),
                                        static_cast<float>(n[1] / length), static_cast<float>(n[2] / length));
        }
    }
    if (auto it = value.find("scale"); it != value.end())
    {
        const auto n = Numbers(*it, path, "scale", 3);
        object.Scale = glm::vec3(n[0], n[1], n[2]);
    }
}

void ParseComponent(const Json& value, const std::string& entry, ComponentDescription& component)
{
    // Kept in the description so that CheckTypes and Build can still name the place in the file
    // after the JSON is gone.
    component.Entry = entry;
    if (!value.is_object())
    {
        Fail(entry, "must be an object");
    }
    CheckKeys(value, entry, {"type", "fields"});
    auto type = value.find("type");
    if (type == value.end() || !type->is_string() || type->get<std::string>().empty())
    {
        Fail(entry, "field 'type' must be a non-empty string");
    }
    component.Type = type->get<std::string>();
    if (auto fields = value.find("fields"); fields != value.end())
    {
        if (!fields->is_object())
        {
            Fail(entry, "field 'fields' must be an object");
        }
        // Copied without looking inside: which fields are valid depends on the component type, so
        // they are checked in Build, when the factory reads them.
        component.Fields = *fields;
    }
}

// Bounds the recursion of ParseObject, and so that of CheckObjectTypes and Build over a parsed
// description. Top-level objects have depth 0, so depth 64 is accepted and 65 refused.
constexpr int MaxDepth = 64;

void ParseObject(const Json& value, const std::string& entry, ObjectDescription& object, int depth)
{
    object.Entry = entry;
    if (depth > MaxDepth)
    {
        Fail(entry, "objects are nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
    if (!value.is_object())
    {
        Fail(entry, "must be an object");
    }
    CheckKeys(value, entry, {"name", "active", "transform", "components", "children"});
    auto name = value.find("name");
    if (name == value.end() || !name->is_string())
    {
        Fail(entry, "field 'name' must be a string");
    }
    object.Name = name->get<std::string>();
    if (auto active = value.find("active"); active != value.end())
    {
        if (!active->is_boolean())
        {
            Fail(entry, "field 'active' must be true or false");
        }
        object.Active = active->get<bool>();
    }
    if (auto transform = value.find("transform"); transform != value.end())
    {
        ParseTransform(*transform, entry, object);
    }
    if (auto components = value.find("components"); components != value.end())
    {
        if (!components->is_array())
        {
            Fail(entry, "field 'components' must be an array");
        }
        object.Components.resize(components->size());
        for (std::size_t i = 0; i < components->size(); ++i)
        {
            ParseComponent((*components)[i], Join(entry, "components", i), object.Components[i]);
        }
    }
    if (auto children = value.find("children"); children != value.end())
    {
        if (!children->is_array())
        {
            Fail(entry, "field 'children' must be an array");
        }
        // Sized before the loop, so the element each call fills by reference does not move while
        // its siblings are parsed.
        object.Children.resize(children->size());
        for (std::size_t i = 0; i < children->size(); ++i)
        {
            ParseObject((*children)[i], Join(entry, "children", i), object.Children[i], depth + 1);
        }
    }
}

// Gives "file: entry: what", or "file: what" when the entry is empty.
std::string Describe(std::string_view file, const std::string& entry, const std::string& what)
{
    std::string message(file);
    if (!entry.empty())
    {
        message += ": " + entry;
    }
    return message + ": " + what;
}

// Walks depth first, an object's own components before its children, and stops at the first
// unknown type, so error describes one fault only.
bool CheckObjectTypes(const ObjectDescription& object, std::string_view file, std::string& error)
{
    for (const auto& component : object.Components)
    {
        if (ComponentRegistry::Find(component.Type) == nullptr)
        {
            error = Describe(file, component.Entry, "unknown component type '" + component.Type + "'");
            return false;
        }
    }
    for (const auto& child : object.Children)
    {
        if (!CheckObjectTypes(child, file, error))
        {
            return false;
        }
    }
    return true;
}

// The transform is set before the components are added, so a factory sees the object's local
// placement. Children come after the components, so a factory does not find them yet.
void Build(const ObjectDescription& description, GameObject& object)
{
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(description.Position);
    transform.SetLocalRotation(description.Rotation);
    transform.SetLocalScale(description.Scale);
    for (const auto& component : description.Components)
    {
        const ComponentRegistry::Factory* factory = ComponentRegistry::Find(component.Type);
        // Checked here as well because Instantiate does not call CheckTypes itself.
        if (factory == nullptr)
        {
            Fail(component.Entry, "unknown component type '" + component.Type + "'");
        }
        try
        {
            const ComponentFields fields(component.Fields);
            (*factory)(object, fields);
            // Must follow the factory call, since the factory's reads are what mark fields as
            // known. The component has already been added to the object by the time an unknown
            // field is reported.
            if (const std::string unread = fields.FirstUnread(); !unread.empty())
            {
                Fail(component.Entry,
                     "unknown field '" + unread + "' for component type '" + component.Type + "'");
            }
        }
        catch (const SceneFileError& e)
        {
            Fail(component.Entry, e.what());
        }
        catch (const EntryError&)
        {
            // The unread-field failure above already carries its entry, so it passes on unchanged.
            throw;
        }
        catch (const std::exception& e)
        {
            // Other standard exceptions from a factory gain the component's entry here;
            // Instantiate catches only EntryError.
            Fail(component.Entry, e.what());
        }
    }
    for (const auto& child : description.Children)
    {
        Build(child, object.CreateChild(child.Name));
    }
    // Last, so the whole subtree exists before anything in it could wake.
    if (!description.Active)
    {
        object.SetActive(false);
    }
}

} // namespace

bool SceneFile::Parse(std::string_view text, std::string_view fileLabel, SceneDescription& out,
                      std::string& error)
{
    // Cleared at the start and again in the handlers below, so a false return leaves out empty,
    // not half filled.
    out = SceneDescription();
    Json root;
    try
    {
        root = Json::parse(text.begin(), text.end());
    }
    catch (const Json::exception& e) // a syntax error, or a number beyond any range (1e400)
    {
        error = Describe(fileLabel, {}, std::string("not valid JSON (") + e.what() + ")");
        return false;
    }
    try
    {
        if (!root.is_object())
        {
            Fail({}, "the file must hold a JSON object");
        }
        CheckKeys(root, {}, {"objects"});
        auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array())
        {
            Fail({}, "field 'objects' must be an array");
        }
        out.Objects.resize(objects->size());
        for (std::size_t i = 0; i < objects->size(); ++i)
        {
            // Each top-level object starts a path of its own at depth 0.
            ParseObject((*objects)[i], Join({}, "objects", i), out.Objects[i], 0);
        }
    }
    catch (const EntryError& e)
    {
        error = Describe(fileLabel, e.Entry, e.What);
        out = SceneDescription();
        return false;
    }
    catch (const Json::exception& e)
    {
        error = Describe(fileLabel, {}, e.what());
        out = SceneDescription();
        return false;
    }
    return true;
}

// When the file is missing or cannot be read, out keeps its earlier contents; only Parse clears
// it.
bool SceneFile::Read(const std::filesystem::path& path, std::string_view fileLabel, SceneDescription& out,
                     std::string& error)
{
    std::error_code ec;
    // The overload with an error code returns false where the other would throw, so a failed
    // status query ends up as this same message.
    if (!std::filesystem::is_regular_file(path, ec))
    {
        error = Describe(fileLabel, {}, "no such scene file");
        return false;
    }
    // Read whole, in one go: a stream copied through its buffer costs a call a character.
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so the position is the size in bytes. A failed open and a
    // failed tellg both give -1.
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    // The seek back to the start is needed before reading. An empty file passes with an empty
    // text, and Parse then reports it as invalid JSON.
    if (size < 0 || !stream.seekg(0) || !stream.read(text.data(), static_cast<std::streamsize>(text.size())))
    {
        error = Describe(fileLabel, {}, "the file could not be read");
        return false;
    }
    return Parse(text, fileLabel, out, error);
}

bool SceneFile::CheckTypes(const SceneDescription& description, std::string_view fileLabel,
                           std::string& error)
{
    for (const auto& object : description.Objects)
    {
        if (!CheckObjectTypes(object, fileLabel, error))
        {
            return false;
        }
    }
    return true;
}

bool SceneFile::Instantiate(const SceneDescription& description, Scene& scene, std::string_view fileLabel,
                            std::string& error)
{
    try
    {
        for (const auto& object : description.Objects)
        {
            Build(object, scene.CreateGameObject(object.Name));
        }
    }
    catch (const EntryError& e)
    {
        // Objects built before the failure stay in the scene, including the one whose component
        // failed; discarding them is up to the caller.
        error = Describe(fileLabel, e.Entry, e.What);
        return false;
    }
    return true;
}

} // namespace engine
