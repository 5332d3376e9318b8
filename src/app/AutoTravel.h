#pragma once
// AutoTravel: part of the program's auto-player, for runs without a player
// (headless, screenshots). As soon as the next world can be unlocked and paid
// for, it opens the map with the HUD's map button, waits for the map to slide
// in, and clicks the next world's unlock button, as taps would; the game then
// travels there by itself. If the unlock button is not offered, it closes the
// map again and tries later.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine
{
class GameObject;
}

namespace app
{

class AutoTravel : public engine::Component
{
public:
    static constexpr double MapSlideWait = 1.0;
    static constexpr double RetryWait = 5.0;

    // The HUD's map button and the map screen's root.
    void SetMap(engine::GameObject* mapButton, engine::GameObject* mapScreen);

    int Unlocked() const { return m_Unlocked; }

protected:
    void Update() override;

private:
    enum class Step
    {
        Waiting,
        MapOpening,
    };
    bool ClickMapButton();

    engine::Ref<engine::GameObject> m_MapButton;
    engine::Ref<engine::GameObject> m_MapScreen;
    Step m_Step = Step::Waiting;
    double m_Timer = 0.0;
    int m_Unlocked = 0;
};

} // namespace app
