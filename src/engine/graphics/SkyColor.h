#pragma once
// SkyColor: the colour the view is cleared to behind everything while its
// object is active in a loaded scene (a world scene names its own sky). When
// several are active, the last one the renderer meets wins; with none, the
// renderer's default sky shows.

#include "engine/object/Component.h"

#include <glm/vec4.hpp>

namespace engine
{

class SkyColor : public Component
{
public:
    SkyColor() = default;
    explicit SkyColor(glm::vec4 color) : Color(color) {}

    glm::vec4 Color{0.53f, 0.74f, 0.86f, 1.0f};
};

} // namespace engine
