#pragma once
// MapScreen: the world map, sliding in from the left over the game.
//
// - Show / Hide slide the screen's anchored x to 0 / -width over 0.25 s (Hide
//   deactivates it at the end); Toggle opens or closes it and reports which
//   it asked for, ignoring the request while a slide runs.
// - UpdateView(withAnimation) refreshes every icon (icon i stands for world i)
//   and scrolls the current world's icon into view.
// - Unlocking the next world (through WorldsController, for its price) and
//   travelling to an open world start from the icons' taps; a fresh unlock
//   travels there by itself 1.25 s later, also when the map is closed
//   meanwhile (the travel runs on the worlds service, not on the map's
//   object). The map slides out once the world has changed.
// - While it is open the back key closes it (Hide). Closing is raised
//   whenever it starts to slide out, whoever asked.
// - Clearing progress slides it out and calls off a travel under way.
//
// The screen starts closed (inactive, at x = -width); its icons and scroll
// view are authored.

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <cstdint>
#include <vector>

namespace game
{

class WorldMapIcon;

class MapScreen : public engine::Component
{
public:
    static constexpr float SlideSeconds = 0.25f;
    // The map's vertical scroll range in UI units, unless the layout sets
    // its own (a longer world list needs a longer map).
    static constexpr float DefaultScrollRange = 2920.0f;
    static constexpr float UnlockTravelDelay = 0.75f;
    static constexpr float RefreshTravelDelay = 0.5f;

    // Raised when the map starts to slide out (its button, the back key, a change of world).
    engine::Event<> Closing;

    // Authored.
    void SetWorlds(std::vector<WorldMapIcon*> icons);
    void SetScroll(engine::ui::ScrollView* scroll) { m_Scroll = scroll; }
    void SetScrollRange(float range) { m_ScrollRange = range; }
    float ScrollRange() const { return m_ScrollRange; }

    bool Toggle();
    void Show();
    void Hide();
    void UpdateView(bool withAnimation);
    void ShowChangeWorld();
    void OnWorldUnlockClicked(WorldMapIcon* world, engine::Action succesCallback);
    void OnChangeWorldClicked(WorldMapIcon* world);

    bool InTransit() const { return m_InTransit; }
    std::int32_t LastUnlockedWorldIndex() const { return m_LastUnlockedWorldIndex; }
    WorldMapIcon* Icon(std::size_t index) const;

protected:
    void Start() override;

private:
    engine::ui::RectTransform& Rect();
    engine::Routine DoChangeWorld();
    void EndTransit() { m_InTransit = false; }
    void EndHide();
    void OnClearingProgress();

    std::vector<engine::Ref<WorldMapIcon>> m_Worlds;
    engine::Ref<engine::ui::ScrollView> m_Scroll;
    float m_ScrollRange = DefaultScrollRange;
    engine::Ref<engine::ui::RectTransform> m_Rect;
    engine::RoutineHandle m_Travel;
    bool m_InTransit = false;
    std::int32_t m_LastUnlockedWorldIndex = -1;
};

} // namespace game
