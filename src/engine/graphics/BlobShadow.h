#pragma once
// BlobShadow: a soft dark disc on the ground under its object, the cheap
// stand-in for a cast shadow under small figures. The renderer lays it flat at
// GroundHeight (world y) below the object's world position, whatever the
// object's rotation, so a figure that hops or is carried in an arc keeps its
// shadow on the ground; the disc shrinks and fades as the object rises.

#include "engine/object/Component.h"

namespace engine
{

class BlobShadow : public Component
{
public:
    BlobShadow() = default;
    explicit BlobShadow(float radius, float alpha = 0.35f) : Radius(radius), Alpha(alpha) {}

    float Radius = 0.3f;       // world units, at ground contact (the object's scale does not enter)
    float Alpha = 0.35f;       // darkness at ground contact
    float GroundHeight = 0.0f; // world y of the ground the disc lies on
    float FadeHeight = 3.0f;   // height above the ground at which the disc is gone

    // Radius and darkness for an object `height` above the ground: full at
    // contact, falling linearly to nothing at FadeHeight (a half-size disc
    // stays until then, so a hop does not make the shadow vanish at once).
    float RadiusAt(float height) const { return Radius * (1.0f - 0.5f * Fraction(height)); }
    float AlphaAt(float height) const { return Alpha * (1.0f - Fraction(height)); }

private:
    float Fraction(float height) const
    {
        if (height <= 0.0f)
        {
            return 0.0f;
        }
        return height >= FadeHeight ? 1.0f : height / FadeHeight;
    }
};

} // namespace engine
