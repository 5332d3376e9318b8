/*
 * Paints a small square picture of a world: sky and ground in its scene's colours, its first
 * building as flat rectangles, then a ring blended on top and a disc's alpha to cut it out.
 * DrawScene makes the unframed canvas and Framed turns it into pixels in the open or locked look.
 * DrawWorldPicture does this at once for one picture, while PaintWorldPicturesLater returns
 * closures that do it when called and share the costly parts.
 */
#include "app/scene/WorldPictures.h"

#include "engine/assets/ProceduralSprites.h"
#include "platform/common/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <optional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace app
{

namespace
{

struct SceneColours
{
    glm::vec3 Sky{0.62f, 0.80f, 0.95f};
    glm::vec3 Ground{0.45f, 0.70f, 0.35f};
};

// Takes the first three entries of "color" and ignores the rest. A missing, non-array or shorter
// value gives the fallback, so passing the current colour leaves it unchanged. The entries must be
// numbers, or get throws.
glm::vec3 ColourOf(const nlohmann::json& fields, glm::vec3 fallback)
{
    const auto found = fields.find("color");
    if (found == fields.end() || !found->is_array() || found->size() < 3)
    {
        return fallback;
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

// The sky's colour and the "Ground" object's, from the world's scene file
// (already checked at start-up; anything missing keeps its default).
SceneColours ReadSceneColours(const std::filesystem::path& assetsDir, const std::string& world)
{
    SceneColours colours;
    // Read whole: a stream parsed through its buffer costs a call a character.
    const std::optional<std::string> text =
        platform::ReadWholeFile(assetsDir / game::ScenesFolderName / (world + ".json"));
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // an unreadable file and a broken one both end in the defaults below.
    const nlohmann::json scene = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
    {
        return colours;
    }
    // The scan runs to the end, so when several components match, the last one with a usable
    // colour wins.
    for (const nlohmann::json& object : scene["objects"])
    {
        if (!object.is_object() || !object.contains("components") || !object["components"].is_array())
        {
            continue;
        }
        for (const nlohmann::json& component : object["components"])
        {
            if (!component.is_object() || !component.contains("fields"))
            {
                continue;
            }
            const std::string type = component.value("type", "");
            if (type == "SkyColor")
            {
                colours.Sky = ColourOf(component["fields"], colours.Sky);
            }
            else if (type == "MeshRenderer" && object.value("name", "") == "Ground")
            {
                colours.Ground = ColourOf(component["fields"], colours.Ground);
            }
        }
    }
    return colours;
}

// Size x Size pixels, row by row with row 0 at the top of the picture. At does no range check, so
// x and y must lie within 0 to Size - 1.
struct Canvas
{
    int Size;
    std::vector<glm::vec3> Pixels;
    glm::vec3& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Size + x]; }
};

// The building's pieces from the front (looking along +z), back ones first,
// scaled to stand on the horizon in the middle of the picture.
void DrawBuilding(Canvas& canvas, const game::BuildingDescription& building, float horizon)
{
    // The sides start inverted so that the first piece sets them; the top starts at ground level,
    // so only height above the ground counts.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = 0.0f;
    for (const game::PieceDescription& piece : building.Pieces)
    {
        left = std::min(left, piece.Position.x - piece.Scale.x * 0.5f);
        right = std::max(right, piece.Position.x + piece.Scale.x * 0.5f);
        top = std::max(top, piece.Position.y + piece.Scale.y * 0.5f);
    }
    // Guards the divisions below; with nothing to draw, the picture keeps just its landscape.
    if (building.Pieces.empty() || right <= left || top <= 0.0f)
    {
        return;
    }
    const float size = static_cast<float>(canvas.Size);
    // The tighter limit wins, which keeps the proportions. At size 100, a building 4 wide and 5
    // high allows 13 and 9.2 pixels a unit; 9.2 makes it 46 pixels tall, from the horizon at row
    // 70 up to row 24.
    const float scale = std::min(size * 0.52f / (right - left), size * 0.46f / top);
    const float middle = (left + right) * 0.5f;
    std::vector<const game::PieceDescription*> order;
    for (const game::PieceDescription& piece : building.Pieces)
    {
        order.push_back(&piece);
    }
    // Larger z is farther away and painted first, so nearer pieces cover it. The stable sort keeps
    // pieces of equal z in their described order, the later one on top.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto* a, const auto* b) { return a->Position.z > b->Position.z; });
    float nearest = std::numeric_limits<float>::max();
    float farthest = std::numeric_limits<float>::lowest();
    for (const auto* piece : order)
    {
        nearest = std::min(nearest, piece->Position.z);
        farthest = std::max(farthest, piece->Position.z);
    }
    for (const game::PieceDescription* piece : order)
    {
        // Farther pieces a little darker, so the shape reads.
        const float depth = farthest > nearest ? (piece->Position.z - nearest) / (farthest - nearest) : 0.0f;
        // The nearest piece keeps its full colour and the farthest loses a quarter; when all share
        // one z, depth is 0 and nothing is darkened.
        const glm::vec3 colour = glm::vec3(piece->Color) * (1.0f - 0.25f * depth);
        const int x0 = static_cast<int>(
            std::floor(size * 0.5f + (piece->Position.x - piece->Scale.x * 0.5f - middle) * scale));
        const int x1 = static_cast<int>(
            std::ceil(size * 0.5f + (piece->Position.x + piece->Scale.x * 0.5f - middle) * scale));
        // Rows count downwards, so heights are subtracted from the horizon. Rounding outwards on
        // both axes gives even a very thin piece a pixel and leaves no gaps between touching ones.
        const int y0 =
            static_cast<int>(std::floor(horizon - (piece->Position.y + piece->Scale.y * 0.5f) * scale));
        const int y1 =
            static_cast<int>(std::ceil(horizon - (piece->Position.y - piece->Scale.y * 0.5f) * scale));
        // Clipped to the canvas because At does not check. A piece reaching below ground level is
        // painted over the ground.
        for (int y = std::max(0, y0); y < std::min(canvas.Size, y1); ++y)
        {
            for (int x = std::max(0, x0); x < std::min(canvas.Size, x1); ++x)
            {
                canvas.At(x, y) = colour;
            }
        }
    }
}

} // namespace

namespace
{

// The picture before its frame: sky, ground and the building.
Canvas DrawScene(const std::filesystem::path& assetsDir, const std::string& worldName,
                 const game::BuildingDescription* building, int size)
{
    const SceneColours colours = ReadSceneColours(assetsDir, worldName);
    Canvas canvas{size, std::vector<glm::vec3>(static_cast<std::size_t>(size) * size)};
    const float horizon = static_cast<float>(size) * 0.70f;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // The sky lightens towards the horizon; the ground darkens towards us.
            const float t = static_cast<float>(y) / static_cast<float>(size);
            // At the horizon t is 0.7, so the sky goes from 0.85 of its colour to about 1.025,
            // less where a channel is capped at 1. The ground starts there at full colour and
            // falls to about 0.91 at the bottom.
            canvas.At(x, y) =
                static_cast<float>(y) < horizon
                    ? glm::mix(colours.Sky * 0.85f, glm::min(colours.Sky * 1.1f, glm::vec3(1.0f)), t)
                    : colours.Ground * (1.0f - 0.3f * (t - 0.7f));
        }
    }
    if (building != nullptr)
    {
        DrawBuilding(canvas, *building, horizon);
    }
    return canvas;
}

// The disc that cuts every picture out and the ring around it: the same for
// all worlds of one size.
struct Frame
{
    engine::SpritePixels Disc;
    engine::SpritePixels Ring;

    explicit Frame(int size)
        : Disc(engine::ProceduralSprites::Circle(size)), Ring(engine::ProceduralSprites::Ring(size, 12.0f))
    {
    }
};

// The scene in its frame, in the open or the locked look.
engine::SpritePixels Framed(const Canvas& canvas, const Frame& frame, bool locked)
{
    // The same index reads the canvas, ring and disc, so the frame must have been made for the
    // canvas's size.
    const int size = canvas.Size;
    engine::SpritePixels pixels(size, size);
    for (int i = 0; i < size * size; ++i)
    {
        glm::vec3 colour = canvas.Pixels[static_cast<std::size_t>(i)];
        if (locked)
        {
            // The average of the channels is squeezed into 0.05 to 0.5, so a white pixel becomes
            // mid grey and a black one stays just above black.
            const float grey = (colour.x + colour.y + colour.z) / 3.0f;
            colour = glm::vec3(grey * 0.45f + 0.05f);
        }
        // The ring's alpha is the blend weight. It is applied after the greying, so the locked
        // ring keeps its own 0.55 instead of being darkened too.
        const float a = static_cast<float>(frame.Ring.Rgba[static_cast<std::size_t>(i) * 4 + 3]) / 255.0f;
        colour = glm::mix(colour, glm::vec3(locked ? 0.55f : 0.98f), a);
        for (int c = 0; c < 3; ++c)
        {
            // Clamped first, since a float outside the byte's range has no defined conversion; the
            // fraction is dropped, so 0.5 becomes 127.
            pixels.Rgba[static_cast<std::size_t>(i) * 4 + c] =
                static_cast<std::uint8_t>(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f);
        }
        pixels.Rgba[static_cast<std::size_t>(i) * 4 + 3] =
            frame.Disc.Rgba[static_cast<std::size_t>(i) * 4 + 3];
    }
    return pixels;
}

// The world's first building, if it has one.
const game::BuildingDescription* FirstBuilding(const game::Content& content,
                                               const game::WorldDescription& world)
{
    // No levels, or a first level without a building entry, gives null, and the picture is then
    // only sky and ground. The result points into content and lasts no longer than it.
    if (world.Levels.empty())
    {
        return nullptr;
    }
    const auto found = content.Buildings.find(world.Levels.front());
    return found != content.Buildings.end() ? &found->second : nullptr;
}

// Made on first use and kept for the next painter that asks (the atlas
// paints on one thread).
template <class T>
class Later
{
public:
    explicit Later(std::function<T()> make) : m_Make(std::move(make)) {}
    // Dropping the maker after its run frees what it captured. If it throws, nothing is stored and
    // the next call tries again. There is no lock, so calls must not overlap; the reference lasts
    // as long as this object.
    const T& Get()
    {
        if (!m_Value)
        {
            m_Value.emplace(m_Make());
            m_Make = nullptr;
        }
        return *m_Value;
    }

private:
    std::function<T()> m_Make;
    std::optional<T> m_Value;
};

} // namespace

engine::SpritePixels DrawWorldPicture(const game::Content& content, const game::WorldDescription& world,
                                      int size, bool locked)
{
    // Makes a scene and a frame for this one call; for many pictures, the painters below share
    // them.
    return Framed(DrawScene(content.AssetsDir, world.Name, FirstBuilding(content, world), size), Frame(size),
                  locked);
}

std::vector<WorldPicturePainters> PaintWorldPicturesLater(const game::Content& content, int size)
{
    const auto frame = std::make_shared<Later<Frame>>([size] { return Frame(size); });
    std::vector<WorldPicturePainters> painters;
    for (const game::WorldDescription& world : content.Worlds)
    {
        // Copied, because FirstBuilding points into content, which may be gone by the time a
        // painter runs.
        std::optional<game::BuildingDescription> building;
        if (const game::BuildingDescription* first = FirstBuilding(content, world))
        {
            building = *first;
        }
        // The closure owns all its inputs, but the scene file itself is read only when the picture
        // is first painted.
        const auto scene = std::make_shared<Later<Canvas>>(
            [assetsDir = content.AssetsDir, name = world.Name, building = std::move(building), size]
            { return DrawScene(assetsDir, name, building ? &*building : nullptr, size); });
        // Both looks hold the same scene, so whichever runs first draws it and the other reuses
        // it: three worlds make six pictures from three scenes and one frame.
        painters.push_back({[scene, frame] { return Framed(scene->Get(), frame->Get(), false); },
                            [scene, frame] { return Framed(scene->Get(), frame->Get(), true); }});
    }
    return painters;
}

} // namespace app
