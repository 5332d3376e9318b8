#pragma once
// Graphic: the base of what a canvas draws (Image, Text).
//  - Color: the element's own colour (not premultiplied).
//  - RaycastTarget: the element catches taps (the event system hits it).
//  - Tint: a second colour multiplied in, owned by state transitions (a
//    button's colour tint), so that they never overwrite Color.

#include "engine/object/GameObject.h"

#include <glm/vec4.hpp>

namespace engine::ui
{

class RectTransform;

class Graphic : public Component
{
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    ~Graphic() override;

    glm::vec4 Color() const { return m_Color; }
    void SetColor(glm::vec4 color) { m_Color = color; }
    float Alpha() const { return m_Color.w; }
    void SetAlpha(float alpha) { m_Color.w = alpha; }

    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool catches) { m_RaycastTarget = catches; }

    glm::vec4 Tint() const { return m_Tint; }
    void SetTint(glm::vec4 tint) { m_Tint = tint; }

    // The element's rectangle (on the same object), or null.
    RectTransform* GetRectTransform() const;

    std::uint8_t ObjectMarks() const override { return MarkGraphic; }

private:
    glm::vec4 m_Color{1.0f};
    glm::vec4 m_Tint{1.0f};
    bool m_RaycastTarget = true;
};

} // namespace engine::ui
