#pragma once

#include "engine/assets/TextureAtlas.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

// A picture inside an atlas: a plain value (copy it freely); it keeps its
// atlas alive. A sprite without an atlas draws in plain colour.
struct Sprite
{
    std::shared_ptr<const TextureAtlas> Atlas;
    std::string Name;
    glm::vec2 UvMin{0.0f, 0.0f}; // top-left corner; v = 0 is the first row
    glm::vec2 UvMax{1.0f, 1.0f}; // bottom-right corner
    glm::vec2 Size{0.0f};        // in texels
    // Nine-slice borders in texels: left, bottom, right, top (0: not sliced).
    glm::vec4 Border{0.0f};

    bool IsNone() const { return Atlas == nullptr; }
    bool HasBorder() const { return Border != glm::vec4(0.0f); }
};

// The numbered sprites a text's <sprite=N> tags draw (0 is the coin icon in
// the game's set).
struct SpriteSet
{
    std::vector<Sprite> Sprites;
};

} // namespace engine
