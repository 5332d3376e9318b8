#pragma once
// MapPanel: the HUD button that opens and closes the world map, with a look
// for each (exactly one of the two is active). The win screen shows the open
// look when it opens the map by itself; the closed look comes back whenever
// the map slides out (a change of world, the back key).
//
// The button is the one on the panel's own object; the looks and the map are
// authored.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace game
{

class MapScreen;

class MapPanel : public engine::Component
{
public:
    // Authored.
    void SetLooks(engine::GameObject* closed, engine::GameObject* opened)
    {
        m_Closed = closed;
        m_Opened = opened;
    }
    void SetMapScreen(MapScreen* map);

    void ShowChangeWorld();
    void WorldChanged();
    void OnClick();

protected:
    void Start() override;

private:
    engine::ui::Button& Button();
    void ShowLook(bool opened);

    engine::Ref<engine::GameObject> m_Closed;
    engine::Ref<engine::GameObject> m_Opened;
    engine::Ref<MapScreen> m_MapScreen;
    engine::Ref<engine::ui::Button> m_Button;
};

} // namespace game
