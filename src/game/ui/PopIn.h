#pragma once
// PopIn: a panel that pops open. Every time its object comes into view
// (becomes active in the hierarchy) it grows from StartScale to 1 with a
// slight overshoot, in real time, so a dialog opened while the game is
// paused still pops. Only the scale is touched; what the panel shows and
// when it opens belong to its screen.

#include "engine/object/Component.h"

namespace game
{

class PopIn : public engine::Component
{
public:
    static constexpr float StartScale = 0.7f;
    static constexpr float Seconds = 0.25f;

protected:
    void OnEnable() override;
};

} // namespace game
