#pragma once
// Image: a sprite (or plain colour) filling its rectangle.
//  - Simple: the sprite stretched over the rectangle.
//  - Sliced: nine-slice by the sprite's borders (corners keep their size).
//  - Filled: only a share of the picture shows - a countdown ring, a bar.
//    Origin picks the edge or corner the fill starts from:
//      Horizontal: 0 left, 1 right.          Vertical: 0 bottom, 1 top.
//      Radial90: corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
//      Radial180: edge 0 bottom, 1 left, 2 top, 3 right.
//      Radial360: start 0 bottom, 1 right, 2 top, 3 left.
//    Radial fills sweep clockwise as seen on screen.

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace engine::ui
{

enum class ImageType : std::uint8_t
{
    Simple,
    Sliced,
    Filled,
};

enum class FillMethod : std::uint8_t
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

class Image : public Graphic
{
public:
    const engine::Sprite& GetSprite() const { return m_Sprite; }
    void SetSprite(engine::Sprite sprite) { m_Sprite = std::move(sprite); }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }

    FillMethod Method() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    float FillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount)
    {
        m_FillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }

private:
    engine::Sprite m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
};

} // namespace engine::ui
