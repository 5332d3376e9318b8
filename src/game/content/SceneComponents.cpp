/*
 * Ties each component name to a reader that fills the engine component from its scene fields and
 * throws when a shape is unknown.
 */
#include "game/content/SceneComponents.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkyColor.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFileError.h"
#include "game/content/BuildingFile.h"

namespace game
{

void RegisterSceneComponents()
{
    engine::ComponentRegistry::Register<engine::MeshRenderer>(
        "MeshRenderer",
        [](engine::MeshRenderer& mesh, const engine::ComponentFields& fields)
        {
            const std::string shape = fields.String("shape", "Box");
            // A scene without a "shape" gets "Box", so only a name that is present but unknown
            // reaches the throw.
            if (!ParseShape(shape, mesh.Shape))
            {
                throw engine::SceneFileError("shape: unknown shape '" + shape +
                                             "'; expected Box, Cylinder or Sphere");
            }
            // The component's current colour is passed as the fallback, so no second default is
            // kept here.
            mesh.Color = fields.Color("color", mesh.Color);
        });
    engine::ComponentRegistry::Register<engine::SkyColor>(
        "SkyColor", [](engine::SkyColor& sky, const engine::ComponentFields& fields)
        { sky.Color = fields.Color("color", sky.Color); });
}

} // namespace game
