#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress.
// OutQuad is the default of every tween.

namespace engine
{

enum class Ease : unsigned char
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

} // namespace engine
