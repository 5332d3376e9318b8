#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine
{

// How a text's glyphs are drawn: face tint, outline and drop shadow. Widths
// and offsets are fractions of the font size, so a preset suits every size.
// A plain value; fonts keep named presets ("Normal", "Outline", "Shadow").
struct FontMaterial
{
    std::string Name = "Normal";
    glm::vec4 FaceColor{1.0f}; // multiplies the text colour
    glm::vec4 OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float OutlineWidth = 0.0f; // 0: no outline
    glm::vec4 ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 ShadowOffset{0.0f}; // y up; (0, 0): no shadow

    bool HasOutline() const { return OutlineWidth > 0.0f && OutlineColor.w > 0.0f; }
    bool HasShadow() const { return ShadowOffset != glm::vec2(0.0f) && ShadowColor.w > 0.0f; }

    static FontMaterial Normal() { return FontMaterial{}; }
    static FontMaterial Outline(glm::vec4 color = {0.0f, 0.0f, 0.0f, 1.0f}, float width = 0.05f)
    {
        FontMaterial m;
        m.Name = "Outline";
        m.OutlineColor = color;
        m.OutlineWidth = width;
        return m;
    }
    static FontMaterial Shadow(glm::vec4 color = {0.0f, 0.0f, 0.0f, 0.5f}, glm::vec2 offset = {0.05f, -0.05f})
    {
        FontMaterial m;
        m.Name = "Shadow";
        m.ShadowColor = color;
        m.ShadowOffset = offset;
        return m;
    }
};

} // namespace engine
