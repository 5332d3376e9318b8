/*
 * Builds each loaded building once as a template and gives the worlds references to the results,
 * so levels that name the same building share one template object.
 */
#include "game/content/ContentInstaller.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneLoading.h"
#include "game/content/BuildingFile.h"
#include "game/content/SceneComponents.h"
#include "game/flow/DestroyedObject.h"

#include <map>

namespace game
{

std::vector<WorldData> InstallContent(const Content& content, engine::Engine& engine)
{
    RegisterSceneComponents();
    engine.SceneLoads().Library().SetAssetsFolder(content.AssetsDir);

    // Needed only until the level names below are resolved.
    std::map<std::string, engine::Ref<DestroyedObject>, std::less<>> templates;
    for (const auto& [name, building] : content.Buildings)
    {
        templates[name] = BuildBuilding(building, engine.Scenes().TemplateScene());
    }

    std::vector<WorldData> worlds;
    for (const WorldDescription& description : content.Worlds)
    {
        WorldData world;
        world.Name = description.Name;
        world.Icon = description.Icon;
        world.LevelsCount = description.LevelsCount;
        world.OpenCost = description.OpenCost;
        for (const std::string& level : description.Levels)
        {
            // A name without a template is left out, which would make Levels shorter than the
            // description's list. After a load without errors, each level name has its building.
            if (const auto it = templates.find(level); it != templates.end())
            {
                world.Levels.push_back(it->second);
            }
        }
        worlds.push_back(std::move(world));
    }
    return worlds;
}

} // namespace game
