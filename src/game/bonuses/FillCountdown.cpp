/*
 * Drives an image's fill amount from full to empty with one float tween and returns that tween, so
 * the caller can chain its own completion action.
 */
#include "game/bonuses/FillCountdown.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace game
{

engine::Tween FillCountdown(const engine::Ref<engine::ui::Image>& fill, float duration)
{
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    return tweens.Float(1.0f, 0.0f, duration,
                        engine::Callback<float>(
                            [fill](float value)
                            {
                                // Looked up on each step, so a null image skips just the write.
                                if (engine::ui::Image* image = fill.Get())
                                {
                                    image->SetFillAmount(value);
                                }
                            }),
                        fill.Get());
}

} // namespace game
