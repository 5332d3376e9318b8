#pragma once
// DemontajnikCountUI: the HUD crew counter: the Workers level of the current
// world, refreshed when a worker is spawned and when the world changes. The
// counter is a button whose tap does nothing.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game
{

class DemontajnikCountUI : public engine::Component
{
public:
    // Authored (both required).
    void SetCountText(engine::ui::Text* text) { m_CountText = text; }
    void SetButton(engine::ui::Button* button) { m_Btn = button; }

    void UpdateView();
    void OnClick() {}

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Text> m_CountText;
    engine::Ref<engine::ui::Button> m_Btn;
};

} // namespace game
