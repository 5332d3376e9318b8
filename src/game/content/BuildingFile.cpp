/*
 * Carries a building between three forms: the JSON of a template file, the plain
 * BuildingDescription and an object tree in a scene. Loading runs ParseBuilding, then
 * BuildBuilding; saving runs DescribeBuilding, then BuildingFileText, which lays out what
 * BuildingToJson makes. Piece indices tie the forms together: an entry of TakingOrder is a place
 * in Pieces, and Pieces follows the order of the building's children. The DestroyedObject keeps
 * its list in the opposite direction, so both scene functions walk the order backwards.
 */
#include "game/content/BuildingFile.h"

#include "engine/core/NumberText.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/ContentJson.h"
#include "game/flow/DestroyedObject.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace game
{

// The one spelling of the shapes in files: BuildingToJson writes these names and ParseShape
// compares against them, so the two cannot drift apart.
const char* ShapeName(engine::PrimitiveShape shape)
{
    switch (shape)
    {
    case engine::PrimitiveShape::Box:
        return "Box";
    case engine::PrimitiveShape::Cylinder:
        return "Cylinder";
    case engine::PrimitiveShape::Sphere:
        return "Sphere";
    }
    // A value with no case above is written as Box, so a shape added to the enum needs its own
    // case here and a place in ParseShape's list.
    return "Box";
}

// The match is exact, so "box" is refused. On false, `out` keeps the value it had.
bool ParseShape(std::string_view name, engine::PrimitiveShape& out)
{
    for (auto shape :
         {engine::PrimitiveShape::Box, engine::PrimitiveShape::Cylinder, engine::PrimitiveShape::Sphere})
    {
        if (name == ShapeName(shape))
        {
            out = shape;
            return true;
        }
    }
    return false;
}

// Pieces and TakingOrder are appended to, not cleared, so `out` should be a fresh description. The
// pieces are read before the order because the indices are checked against the pieces gathered.
bool ParseBuilding(const nlohmann::json& json, std::string_view fileLabel, BuildingDescription& out,
                   ContentErrors& errors)
{
    // The list may already hold problems from other files; only growth beyond this count makes
    // this file fail.
    const std::size_t before = errors.size();
    const std::string file(fileLabel);
    // Fields cannot be looked up in a list or a number, so this problem alone ends the read at
    // once.
    if (!json.is_object())
    {
        errors.push_back({file, "", "expected an object with Name, Pieces and TakingOrder"});
        return false;
    }
    const content::FieldReader root(json, file, "", errors);
    root.String("Name", out.Name, true);
    root.Vec3("Position", out.Position, false);
    root.Quat("Rotation", out.Rotation);
    root.Vec3("Scale", out.Scale, false);
    root.RejectUnknown({"Name", "Position", "Rotation", "Scale", "Pieces", "TakingOrder"});

    const nlohmann::json* pieces = root.Find("Pieces");
    if (pieces == nullptr || !pieces->is_array() || pieces->empty())
    {
        root.Fail("Pieces", "expected a non-empty list of pieces");
    }
    else
    {
        for (std::size_t i = 0; i < pieces->size(); ++i)
        {
            const std::string entry = "Pieces[" + std::to_string(i) + "]";
            const nlohmann::json& item = (*pieces)[i];
            if (!item.is_object())
            {
                errors.push_back({file, entry, "expected an object"});
                // The skipped entry leaves later pieces one place lower than in the file. The
                // error just recorded already makes the result false, so the shifted indices are
                // never reported as good.
                continue;
            }
            PieceDescription piece;
            const content::FieldReader reader(item, file, entry, errors);
            reader.String("Name", piece.Name, true);
            reader.Bool("Active", piece.Active);
            if (reader.Vec3("Position", piece.Position, true))
            {
                // The largest of the three axis distances, not the straight line: [3, -21, 0]
                // gives 21 and fails, while [20, 20, 20] gives 20 and passes.
                const float offset = std::max(
                    {std::abs(piece.Position.x), std::abs(piece.Position.y), std::abs(piece.Position.z)});
                if (offset > MaxPieceOffset)
                {
                    reader.Fail("Position", engine::ShortestText(offset) +
                                                " units from the building's origin: a piece more than " +
                                                engine::ShortestText(MaxPieceOffset) +
                                                " away can never be reached by the crew");
                }
            }
            reader.Quat("Rotation", piece.Rotation);
            reader.Vec3("Scale", piece.Scale, false);
            std::string shape = "Box";
            if (reader.String("Shape", shape, false) && !ParseShape(shape, piece.Shape))
            {
                reader.Fail("Shape", "unknown shape '" + shape + "'; expected Box, Cylinder or Sphere");
            }
            reader.Color("Color", piece.Color);
            // The field is required as well as positive, so the description's default of 1 never
            // stands in for a scale that was not worked out.
            if (reader.Float("ScaleInHands", piece.ScaleInHands, true) && piece.ScaleInHands <= 0.0f)
            {
                reader.Fail("ScaleInHands", "must be above 0; run the building through cw_prepare_building");
            }
            // Without this a misspelt optional field would pass unnoticed: "Colour" would leave
            // the piece white.
            reader.RejectUnknown(
                {"Name", "Active", "Position", "Rotation", "Scale", "Shape", "Color", "ScaleInHands"});
            // A piece with bad fields is still added, which keeps the indices in line with the
            // file and spares TakingOrder a string of follow-on errors.
            out.Pieces.push_back(std::move(piece));
        }
    }

    const nlohmann::json* order = root.Find("TakingOrder");
    if (order == nullptr || !order->is_array() || order->empty())
    {
        root.Fail("TakingOrder", "expected a non-empty list of piece indices; run the building through "
                                 "cw_prepare_building");
    }
    else
    {
        std::vector<bool> seen(out.Pieces.size(), false);
        for (std::size_t i = 0; i < order->size(); ++i)
        {
            const std::string entry = "TakingOrder[" + std::to_string(i) + "]";
            const nlohmann::json& item = (*order)[i];
            // The type is tested first because get would throw on a string. With 3 pieces, 0 to 2
            // pass and 3 is refused; 1.0 is refused too, being a floating-point number to the
            // library.
            if (!item.is_number_integer() || item.get<std::int64_t>() < 0 ||
                item.get<std::int64_t>() >= static_cast<std::int64_t>(out.Pieces.size()))
            {
                errors.push_back({file, entry,
                                  "expected the index of a piece, from 0 to " +
                                      std::to_string(static_cast<long long>(out.Pieces.size()) - 1)});
                continue;
            }
            const auto index = item.get<std::size_t>();
            // Only repeats are caught here; a piece that the order leaves out is not reported.
            if (seen[index])
            {
                errors.push_back({file, entry, "piece " + std::to_string(index) + " is listed twice"});
                continue;
            }
            seen[index] = true;
            out.TakingOrder.push_back(static_cast<int>(index));
        }
    }
    return errors.size() == before;
}

namespace
{

// The double whose shortest text is the float's, so files read "0.8", not "0.800000011920929".
double Number(float value)
{
    // A plain cast would keep the float's exact binary value, and the dump would spell out all its
    // digits.
    const std::string text = engine::ShortestText(value);
    double out = 0.0;
    engine::FromChars(text.data(), text.data() + text.size(), out);
    return out;
}

nlohmann::ordered_json Array(glm::vec3 v)
{
    return nlohmann::ordered_json::array({Number(v.x), Number(v.y), Number(v.z)});
}

} // namespace

std::string BuildingFileText(const BuildingDescription& building)
{
    // Held in a named variable because items() only refers to the JSON, which has to outlive the
    // loop.
    const nlohmann::ordered_json json = BuildingToJson(building);
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : json.items())
    {
        // The separator goes before each key but the first, since JSON allows no comma after the
        // last one.
        text += first ? "  " : ",\n  ";
        first = false;
        // Dumping the key as a JSON string adds the quotes and any escapes.
        text += nlohmann::ordered_json(key).dump() + ": ";
        if (key == "Pieces")
        {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i)
            {
                // Each piece is dumped without indentation, which is what keeps it on one line.
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += "  ]";
        }
        else
        {
            text += value.dump();
        }
    }
    return text + "\n}\n";
}

nlohmann::ordered_json BuildingToJson(const BuildingDescription& building)
{
    using Json = nlohmann::ordered_json;
    // The ordered kind of JSON keeps keys as they are inserted, so the assignments below fix the
    // order of fields in the file; the plain kind would sort them by name.
    Json json = Json::object();
    json["Name"] = building.Name;
    json["Position"] = Array(building.Position);
    const glm::quat& r = building.Rotation;
    json["Rotation"] = Json::array({r.x, r.y, r.z, r.w});
    json["Scale"] = Array(building.Scale);
    Json pieces = Json::array();
    for (const PieceDescription& piece : building.Pieces)
    {
        Json item = Json::object();
        item["Name"] = piece.Name;
        // Left out when true, since that is what the reader assumes for a missing field.
        if (!piece.Active)
        {
            item["Active"] = false;
        }
        item["Position"] = Array(piece.Position);
        const glm::quat& q = piece.Rotation;
        // Files put w last, whereas the glm constructor used for the defaults takes it first.
        item["Rotation"] = Json::array({Number(q.x), Number(q.y), Number(q.z), Number(q.w)});
        item["Scale"] = Array(piece.Scale);
        item["Shape"] = ShapeName(piece.Shape);
        item["Color"] = Json::array(
            {Number(piece.Color.x), Number(piece.Color.y), Number(piece.Color.z), Number(piece.Color.w)});
        item["ScaleInHands"] = Number(piece.ScaleInHands);
        pieces.push_back(std::move(item));
    }
    json["Pieces"] = std::move(pieces);
    json["TakingOrder"] = building.TakingOrder;
    return json;
}

BuildingDescription DescribeBuilding(const DestroyedObject& building)
{
    BuildingDescription out;
    const engine::GameObject& object = building.GetGameObject();
    const engine::Transform& root = object.GetTransform();
    out.Name = object.Name();
    out.Position = root.Position();
    out.Rotation = root.Rotation();
    out.Scale = root.LocalScale();

    // The stored list refers to Piece components, so this finds the child index that belongs to
    // each.
    std::unordered_map<const Piece*, int> indexOf;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
    {
        const engine::GameObject& child = root.GetChild(i).GetGameObject();
        PieceDescription piece;
        piece.Name = child.Name();
        piece.Active = child.ActiveSelf();
        piece.Position = child.GetTransform().LocalPosition();
        piece.Rotation = child.GetTransform().LocalRotation();
        piece.Scale = child.GetTransform().LocalScale();
        // A child without a mesh keeps the description's defaults, a white Box.
        if (const auto* mesh = child.GetComponent<engine::MeshRenderer>())
        {
            piece.Shape = mesh->Shape;
            piece.Color = mesh->Color;
        }
        // A child without a Piece is still described, so indices stay equal to child positions,
        // but it can never appear in TakingOrder.
        if (const Piece* component = child.GetComponent<Piece>())
        {
            piece.ScaleInHands = component->ScaleInHands;
            indexOf[component] = static_cast<int>(i);
        }
        out.Pieces.push_back(std::move(piece));
    }
    // The stored list is the taking order reversed.
    const auto& stored = building.Pieces();
    // With stored pieces 1, 2, 0, 3, walking from the back gives the order [3, 0, 2, 1].
    for (auto it = stored.rbegin(); it != stored.rend(); ++it)
    {
        // A stored entry that is not the Piece of a direct child has no index and is passed over.
        if (const auto found = indexOf.find(it->Get()); found != indexOf.end())
        {
            out.TakingOrder.push_back(found->second);
        }
    }
    return out;
}

DestroyedObject& BuildBuilding(const BuildingDescription& building, engine::Scene& scene)
{
    engine::GameObject& object = scene.CreateGameObject(building.Name);
    engine::Transform& root = object.GetTransform();
    root.SetLocalPosition(building.Position);
    root.SetLocalRotation(building.Rotation);
    root.SetLocalScale(building.Scale);

    // Entry i is the component made for description i, which lets TakingOrder's indices be turned
    // into references once all children exist.
    std::vector<Piece*> pieces;
    pieces.reserve(building.Pieces.size());
    for (const PieceDescription& description : building.Pieces)
    {
        engine::GameObject& child = object.CreateChild(description.Name);
        child.GetTransform().SetLocalPosition(description.Position);
        child.GetTransform().SetLocalRotation(description.Rotation);
        child.GetTransform().SetLocalScale(description.Scale);
        child.AddComponent<engine::MeshRenderer>(description.Shape, description.Color);
        Piece& piece = child.AddComponent<Piece>();
        piece.ScaleInHands = description.ScaleInHands;
        child.SetActive(description.Active);
        pieces.push_back(&piece);
    }

    DestroyedObject& destroyed = object.AddComponent<DestroyedObject>();
    std::vector<engine::Ref<Piece>> stored;
    // TakingOrder [3, 0, 2, 1] is stored as pieces 1, 2, 0, 3, so the piece taken first ends up
    // last in the list.
    for (auto it = building.TakingOrder.rbegin(); it != building.TakingOrder.rend(); ++it)
    {
        // ParseBuilding refuses such indices, but a description can be filled in other ways; here
        // they are dropped instead of reading outside the vector.
        if (*it >= 0 && static_cast<std::size_t>(*it) < pieces.size())
        {
            stored.emplace_back(pieces[static_cast<std::size_t>(*it)]);
        }
    }
    destroyed.SetPieces(std::move(stored));
    return destroyed;
}

} // namespace game
