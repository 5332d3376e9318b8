#pragma once
// ProceduralSprites: the UI's simple shapes and icons, drawn at start-up from
// signed distance functions (anti-aliased edges), so the game needs no image
// files for them. Plain shapes are white, to be tinted by the image colour;
// the coin keeps its own gold.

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
SpritePixels Coin(int size);
SpritePixels Gear(int size);
SpritePixels Padlock(int size);
SpritePixels Arrow(int size, ArrowDirection direction);
SpritePixels Check(int size);
SpritePixels Cross(int size);

// The standard UI atlas: "White", "RoundedRect" (9-sliced), "Circle", "Ring",
// "Coin", "Gear", "Padlock", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
// "Check", "Cross".
std::shared_ptr<SpriteAtlas> BuildDefaultAtlas();

} // namespace engine::ProceduralSprites
