/*
 * Turns a hand-written building description into a flat list of pieces, then uses a short-lived
 * scene to work out their taking order. ParseBuildingSource reads the palette first, because voxel
 * rows and boxes both look up colours in it, and then appends voxels and boxes to one piece list.
 * Problems are collected rather than thrown, so reading goes on past a bad entry and one run can
 * report several. PrepareBuilding takes the parsed result, rebuilds it as objects beside a gate,
 * sorts it and copies the outcome out before the scene is unloaded.
 */
#include "game/content/BuildingSource.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/BuildingFile.h"
#include "game/content/ContentJson.h"
#include "game/flow/DestroyedObject.h"
#include "platform/FileName.h"

#include <glm/trigonometric.hpp>

#include <map>

namespace game
{

namespace
{

using Palette = std::map<char, glm::vec4>;

// Fills `palette` with the entries that read well. A bad one is reported and left out, so rows and
// boxes that use it are reported as well. An absent Palette is no error, since boxes may give
// their colours as numbers.
void ReadPalette(const content::FieldReader& root, Palette& palette, ContentErrors& errors,
                 const std::string& file)
{
    const nlohmann::json* json = root.Find("Palette");
    if (json == nullptr)
    {
        return;
    }
    if (!json->is_object())
    {
        root.Fail("Palette", "expected an object of one-character keys and colours");
        return;
    }
    const content::FieldReader reader(*json, file, "Palette", errors);
    for (const auto& [key, value] : json->items())
    {
        // The size counts bytes, so a letter outside ASCII, which takes two or more in UTF-8, is
        // refused; rows are walked byte by byte and could not match it.
        if (key.size() != 1 || key == "." || key == " ")
        {
            reader.Fail(key, "palette keys are single characters other than '.' and ' '");
            continue;
        }
        glm::vec4 colour(1.0f);
        if (reader.Color(key, colour))
        {
            palette[key[0]] = colour;
        }
    }
}

// Adds one piece for each filled cell, ordered by layer, row and character. It goes over the
// layers twice: the footprint has to be measured first, since the centring offset must be known
// before the first voxel is placed.
void ReadLayers(const content::FieldReader& root, const BuildingSource& out, float voxel,
                const Palette& palette, std::vector<PieceDescription>& pieces, ContentErrors& errors,
                const std::string& file)
{
    const nlohmann::json* layers = root.Find("Layers");
    if (layers == nullptr)
    {
        return;
    }
    if (!layers->is_array())
    {
        root.Fail("Layers", "expected a list of layers, each a list of rows");
        return;
    }
    // The widest row and the longest layer give the footprint to centre.
    std::size_t width = 0;
    std::size_t depth = 0;
    for (const auto& layer : *layers)
    {
        if (layer.is_array())
        {
            depth = std::max(depth, layer.size());
            for (const auto& row : layer)
            {
                if (row.is_string())
                {
                    // Empty cells count too, so padding a row with '.' can widen the footprint and
                    // move the centre. A shorter row starts at the same low x edge as the others
                    // and leaves its far side empty.
                    width = std::max(width, row.get<std::string>().size());
                }
            }
        }
    }
    // The offsets are the centre of the first cell, half a voxel inside the footprint's edge. With
    // width 3 and voxel 0.5, offsetX is -0.75 + 0.25 = -0.5, so the columns lie at -0.5, 0 and
    // 0.5; with width 2 they lie at -0.25 and 0.25.
    const float offsetX = -0.5f * static_cast<float>(width) * voxel + 0.5f * voxel;
    const float offsetZ = -0.5f * static_cast<float>(depth) * voxel + 0.5f * voxel;
    for (std::size_t y = 0; y < layers->size(); ++y)
    {
        const auto& layer = (*layers)[y];
        const std::string layerEntry = "Layers[" + std::to_string(y) + "]";
        if (!layer.is_array())
        {
            errors.push_back({file, layerEntry, "expected a list of rows (texts)"});
            continue;
        }
        for (std::size_t z = 0; z < layer.size(); ++z)
        {
            const std::string rowEntry = layerEntry + "[" + std::to_string(z) + "]";
            if (!layer[z].is_string())
            {
                errors.push_back({file, rowEntry, "expected a row of palette characters"});
                continue;
            }
            const std::string row = layer[z].get<std::string>();
            for (std::size_t x = 0; x < row.size(); ++x)
            {
                const char c = row[x];
                if (c == '.' || c == ' ')
                {
                    continue;
                }
                const auto colour = palette.find(c);
                if (colour == palette.end())
                {
                    errors.push_back(
                        {file, rowEntry, std::string("character '") + c + "' is not in the Palette"});
                    continue;
                }
                PieceDescription piece;
                // The numbers are character, layer and row, which keeps voxel names distinct:
                // Voxel_1_0_2 is the second character of the third row in the bottom layer.
                piece.Name = "Voxel_" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z);
                // The position is the cube's centre, so y gets half a voxel extra: with voxel 0.5,
                // layer 0 is centred at 0.25 and its underside rests at 0.
                piece.Position =
                    glm::vec3(offsetX + static_cast<float>(x) * voxel, (static_cast<float>(y) + 0.5f) * voxel,
                              offsetZ + static_cast<float>(z) * voxel);
                piece.Scale = glm::vec3(voxel);
                piece.Color = colour->second;
                pieces.push_back(std::move(piece));
            }
        }
    }
    (void)out;
}

// Adds one piece for each box object, in list order. A box with a faulty field is still added, but
// its error makes ParseBuildingSource return false.
void ReadBoxes(const content::FieldReader& root, const Palette& palette,
               std::vector<PieceDescription>& pieces, ContentErrors& errors, const std::string& file)
{
    const nlohmann::json* boxes = root.Find("Boxes");
    if (boxes == nullptr)
    {
        return;
    }
    if (!boxes->is_array())
    {
        root.Fail("Boxes", "expected a list of boxes");
        return;
    }
    for (std::size_t i = 0; i < boxes->size(); ++i)
    {
        const std::string entry = "Boxes[" + std::to_string(i) + "]";
        const auto& item = (*boxes)[i];
        if (!item.is_object())
        {
            errors.push_back({file, entry, "expected an object with At and Size"});
            continue;
        }
        const content::FieldReader reader(item, file, entry, errors);
        PieceDescription piece;
        piece.Name = "Box_" + std::to_string(i);
        reader.Vec3("At", piece.Position, true);
        // Vec3 gives false for a missing or malformed Size and has reported it by then, so the
        // edges are tested only when they were really read.
        if (reader.Vec3("Size", piece.Scale, true) &&
            (piece.Scale.x <= 0.0f || piece.Scale.y <= 0.0f || piece.Scale.z <= 0.0f))
        {
            reader.Fail("Size", "every edge must be above 0");
        }
        glm::vec3 euler(0.0f);
        // This is also true when Rotation is absent; euler is then still zero and gives the
        // identity rotation. GLM expects radians, so [0, 45, 0] becomes about 0.785 around y.
        if (reader.Vec3("Rotation", euler, false))
        {
            piece.Rotation = glm::quat(glm::radians(euler));
        }
        std::string shape = "Box";
        if (reader.String("Shape", shape, false) && !ParseShape(shape, piece.Shape))
        {
            reader.Fail("Shape", "unknown shape '" + shape + "'; expected Box, Cylinder or Sphere");
        }
        // A text is taken as a palette key. Anything else goes to the number reader, which keeps
        // the piece's default colour when the field is absent.
        if (const nlohmann::json* colour = reader.Find("Color"); colour != nullptr && colour->is_string())
        {
            const std::string key = colour->get<std::string>();
            // An empty or longer text counts as not found instead of being cut down to its first
            // character.
            const auto found = key.size() == 1 ? palette.find(key[0]) : palette.end();
            if (found == palette.end())
            {
                reader.Fail("Color", "'" + key + "' is not in the Palette");
            }
            else
            {
                piece.Color = found->second;
            }
        }
        else
        {
            reader.Color("Color", piece.Color);
        }
        reader.RejectUnknown({"At", "Size", "Rotation", "Shape", "Color"});
        pieces.push_back(std::move(piece));
    }
}

} // namespace

// `errors` may already hold entries from elsewhere, so success means that the count did not grow
// during this call. Pieces are appended to `out`, which should therefore start with none.
bool ParseBuildingSource(const nlohmann::json& json, std::string_view fileLabel, BuildingSource& out,
                         ContentErrors& errors)
{
    const std::size_t before = errors.size();
    const std::string file(fileLabel);
    if (!json.is_object())
    {
        errors.push_back({file, "", "expected an object with Name and Layers or Boxes"});
        return false;
    }
    const content::FieldReader root(json, file, "", errors);
    if (root.String("Name", out.Name, true))
    {
        if (const std::string problem = platform::CheckFileName(out.Name); !problem.empty())
        {
            root.Fail("Name", "'" + out.Name + "': " + problem);
        }
    }
    root.Vec3("Position", out.Position, false);
    root.Vec3("Gate", out.Gate, false);
    float voxel = BuildingSource::DefaultVoxel;
    // Float returns true for an absent field too; voxel then still holds the default and passes.
    // After a bad value the default is put back, so the layers can still be read and checked.
    if (root.Float("Voxel", voxel, false) && voxel <= 0.0f)
    {
        root.Fail("Voxel", "must be above 0");
        voxel = BuildingSource::DefaultVoxel;
    }
    root.RejectUnknown({"Name", "Position", "Gate", "Voxel", "Palette", "Layers", "Boxes"});

    Palette palette;
    ReadPalette(root, palette, errors, file);
    ReadLayers(root, out, voxel, palette, out.Pieces, errors, file);
    ReadBoxes(root, palette, out.Pieces, errors, file);
    // Reported only when nothing else went wrong, because a refused layer or box may itself be the
    // reason why the list is empty.
    if (errors.size() == before && out.Pieces.empty())
    {
        root.Fail("", "the building has no pieces: add Layers or Boxes");
    }
    return errors.size() == before;
}

// Writes `out` only on success and `error` only on failure.
bool PrepareBuilding(const BuildingSource& source, engine::Engine& engine, BuildingDescription& out,
                     std::string& error)
{
    engine::Scene& scene = engine.Scenes().CreateScene("BuildingPreparation");
    // Sort fails without a gate to measure from, so the gate is placed before the building is
    // sorted.
    scene.CreateGameObject("Gate").GetTransform().SetPosition(source.Gate);
    engine::GameObject& building = scene.CreateGameObject(source.Name);
    building.GetTransform().SetPosition(source.Position);
    for (const PieceDescription& piece : source.Pieces)
    {
        engine::GameObject& child = building.CreateChild(piece.Name);
        // Local values, because the source gives piece positions relative to the building.
        child.GetTransform().SetLocalPosition(piece.Position);
        child.GetTransform().SetLocalRotation(piece.Rotation);
        child.GetTransform().SetLocalScale(piece.Scale);
        child.AddComponent<engine::MeshRenderer>(piece.Shape, piece.Color);
    }
    DestroyedObject& destroyed = building.AddComponent<DestroyedObject>();
    engine.Scenes().FinishBuilding(scene);

    const bool sorted = destroyed.Sort();
    if (sorted)
    {
        // The description is read from the live object, so this has to happen before the scene is
        // unloaded.
        out = DescribeBuilding(destroyed);
    }
    else
    {
        error = "no gate to measure the taking order from";
    }
    // Reached on both outcomes, so a failed sort leaves no scene behind either.
    engine.Scenes().Unload(scene);
    return sorted;
}

} // namespace game
