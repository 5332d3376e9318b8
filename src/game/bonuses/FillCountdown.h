#pragma once
// FillCountdown: the countdowns of the bonus panels and the VIP. A float tween
// from 1 to 0 over `duration` seconds of game time, default ease, that sets the
// image's fill amount on every step. The image is the tween's target, so
// KillTweensOf(image) stops it; set the completion action on the result. A
// missing image still counts the time down.

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game
{

engine::Tween FillCountdown(const engine::Ref<engine::ui::Image>& fill, float duration);

} // namespace game
