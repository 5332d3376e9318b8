#pragma once
// BuildingProgress: a small HUD bar for the building being taken apart: it
// fills as pieces reach the truck and says how many are left. Shown only
// while a building stands with pieces to deliver (hidden during the win).
//
// Widgets (set when the HUD is assembled): the group to show and hide, the
// filled image and the text.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace game
{

class BuildingProgress : public engine::Component
{
public:
    void SetGroup(engine::GameObject* group) { m_Group = group; }
    void SetFill(engine::ui::Image* fill) { m_Fill = fill; }
    void SetText(engine::ui::Text* text) { m_Text = text; }

    // "1 piece left", "12 pieces left".
    static std::string LeftText(std::int32_t left);

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> m_Group;
    engine::Ref<engine::ui::Image> m_Fill;
    engine::Ref<engine::ui::Text> m_Text;
    std::int32_t m_ShownLeft = -1;
};

} // namespace game
