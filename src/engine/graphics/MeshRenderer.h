#pragma once
// MeshRenderer: draws its object's transform as one of the simple primitives
// (a unit box, cylinder or sphere centred on the object), in one colour.
// The renderer collects these each frame; headless, they are plain data.

#include "engine/object/Component.h"

#include <glm/vec4.hpp>

namespace engine
{

enum class PrimitiveShape : unsigned char
{
    Box,
    Cylinder,
    Sphere,
};

class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(PrimitiveShape shape, glm::vec4 color) : Shape(shape), Color(color) {}

    PrimitiveShape Shape = PrimitiveShape::Box;
    glm::vec4 Color{1.0f};
};

} // namespace engine
