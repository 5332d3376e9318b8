#pragma once
// ProceduralSprites: the UI's plain shapes, drawn at start-up from signed
// distance functions (ShapePainting: anti-aliased edges), so a game needs no
// image files for them. They are white, to be tinted by the image colour.

#include "engine/assets/SpriteAtlas.h"

#include <memory>

namespace engine::ProceduralSprites
{

enum class ArrowDirection
{
    Up,
    Down,
    Left,
    Right,
};

SpritePixels Solid(int width, int height);
SpritePixels RoundedRect(int width, int height, float radius);
SpritePixels Circle(int diameter);
SpritePixels Ring(int diameter, float thickness);
SpritePixels Arrow(int size, ArrowDirection direction);
SpritePixels Check(int size);
SpritePixels Cross(int size);

// The standard UI shapes: "White", "RoundedRect" (9-sliced), "Circle", "Ring",
// "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Check", "Cross"; added
// to a builder (beside a game's own pictures), or alone as an atlas.
void AddDefaultShapes(SpriteAtlasBuilder& builder);
std::shared_ptr<SpriteAtlas> BuildDefaultAtlas();

} // namespace engine::ProceduralSprites
