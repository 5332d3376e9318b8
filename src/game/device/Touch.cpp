/*
 * Reads the first touch from the current input and gives fixed answers when there is none.
 */
#include "game/device/Touch.h"

#include "engine/input/Input.h"

namespace game
{

int Touch::Count()
{
    const engine::Input* input = engine::Input::TryCurrent();
    return input != nullptr ? input->TouchCount() : 0;
}

glm::vec3 Touch::Position()
{
    // A zero count also covers a missing input, so TryCurrent() below is not null.
    if (Count() == 0)
    {
        return glm::vec3(0.0f);
    }
    const glm::vec2 position = engine::Input::TryCurrent()->GetTouch(0).Position;
    return {position.x, position.y, 0.0f};
}

engine::TouchPhase Touch::Phase()
{
    if (Count() == 0)
    {
        return engine::TouchPhase::Canceled;
    }
    return engine::Input::TryCurrent()->GetTouch(0).Phase;
}

} // namespace game
