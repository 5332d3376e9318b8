#pragma once
// Tweens of UI properties, on the current engine's tween manager. They are
// ordinary tweens: set the ease, loops or completion on the returned handle;
// KillTweensOf(element) stops them; they read their start value on their first
// step, like every tween.

#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>

namespace engine::ui
{

class Graphic;
class RectTransform;
class UIGroup;

// Alpha of an image's or a text's colour.
Tween DOFade(Graphic& graphic, float to, float duration);
// A UI group's alpha (everything inside).
Tween DOFade(UIGroup& group, float to, float duration);

Tween DOAnchorPos(RectTransform& rect, glm::vec2 to, float duration);
Tween DOAnchorPosX(RectTransform& rect, float to, float duration);
// Shakes the anchored position around where it starts, back there at the end.
Tween DOShakeAnchorPos(RectTransform& rect, float duration, glm::vec2 strength, int vibrato = 10,
                       bool fadeOut = true);

} // namespace engine::ui
