/*
 * Each function here starts a tween by handing the tween manager the object, a getter, a setter, a
 * target and a duration. The manager works on glm::vec3 values, so a single float travels in x and
 * a 2D position in x and y, with the unused parts zero. The shake passes a strength in place of a
 * target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGroup.h"

namespace engine::ui
{

namespace
{
// Looked up on every call rather than stored, so a tween goes to whichever engine is current at
// that moment.
TweenManager& Tweens()
{
    return Engine::Current().Tweens();
}
} // namespace

Tween DOFade(Graphic& graphic, float to, float duration)
{
    // The lambdas capture nothing and get the object back as Object&; the static_cast holds only
    // because the same graphic is passed as the first argument.
    return Tweens().Property(
        graphic, [](Object& o) { return glm::vec3(static_cast<Graphic&>(o).Alpha(), 0.0f, 0.0f); },
        [](Object& o, glm::vec3 v) { static_cast<Graphic&>(o).SetAlpha(v.x); }, glm::vec3(to, 0.0f, 0.0f),
        duration);
}

Tween DOFade(UIGroup& group, float to, float duration)
{
    return Tweens().Property(
        group, [](Object& o) { return glm::vec3(static_cast<UIGroup&>(o).Alpha(), 0.0f, 0.0f); },
        [](Object& o, glm::vec3 v) { static_cast<UIGroup&>(o).SetAlpha(v.x); }, glm::vec3(to, 0.0f, 0.0f),
        duration);
}

Tween DOAnchorPos(RectTransform& rect, glm::vec2 to, float duration)
{
    return Tweens().Property(
        rect, [](Object& o) { return glm::vec3(static_cast<RectTransform&>(o).AnchoredPosition(), 0.0f); },
        [](Object& o, glm::vec3 v) { static_cast<RectTransform&>(o).SetAnchoredPosition(glm::vec2(v)); },
        glm::vec3(to, 0.0f), duration);
}

Tween DOAnchorPosX(RectTransform& rect, float to, float duration)
{
    return Tweens().Property(
        rect,
        [](Object& o) { return glm::vec3(static_cast<RectTransform&>(o).AnchoredPosition().x, 0.0f, 0.0f); },
        [](Object& o, glm::vec3 v)
        {
            // y is read afresh on each step and written back, so other code may move the element
            // vertically while this tween runs.
            auto& r = static_cast<RectTransform&>(o);
            r.SetAnchoredPosition({v.x, r.AnchoredPosition().y});
        },
        glm::vec3(to, 0.0f, 0.0f), duration);
}

Tween DOShakeAnchorPos(RectTransform& rect, float duration, glm::vec2 strength, int vibrato, bool fadeOut)
{
    return Tweens().ShakeProperty(
        rect, [](Object& o) { return glm::vec3(static_cast<RectTransform&>(o).AnchoredPosition(), 0.0f); },
        [](Object& o, glm::vec3 v) { static_cast<RectTransform&>(o).SetAnchoredPosition(glm::vec2(v)); },
        duration, glm::vec3(strength, 0.0f), vibrato, fadeOut);
}

} // namespace engine::ui
