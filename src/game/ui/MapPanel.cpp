/*
 * Keeps two objects in opposite active states so that the HUD button mirrors the map. A tap goes
 * through the map's Toggle, whose result picks the look, while the map's Closing event and a
 * change of world both bring back the closed one. The looks and the map must be set before Start.
 */
#include "game/ui/MapPanel.h"

#include "engine/object/GameObject.h"
#include "game/flow/WorldsController.h"
#include "game/ui/MapScreen.h"

#include <cassert>

namespace game
{

void MapPanel::SetMapScreen(MapScreen* map)
{
    m_MapScreen = map;
}

void MapPanel::Start()
{
    assert(m_Closed && m_Opened && m_MapScreen && "MapPanel needs its two looks and the map");
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &MapPanel::WorldChanged);
    }
    Button().OnClick.Subscribe(this, &MapPanel::OnClick);
    m_MapScreen->Closing.Subscribe(this, &MapPanel::WorldChanged); // the closed look, however it closes
    ShowLook(false);
}

engine::ui::Button& MapPanel::Button()
{
    if (!m_Button)
    {
        m_Button = GetComponent<engine::ui::Button>();
        assert(m_Button && "MapPanel needs a button on its object");
    }
    return *m_Button;
}

void MapPanel::ShowLook(bool opened)
{
    m_Opened->SetActive(opened);
    m_Closed->SetActive(!opened);
}

void MapPanel::ShowChangeWorld()
{
    ShowLook(true);
}

void MapPanel::WorldChanged()
{
    ShowLook(false);
}

void MapPanel::OnClick()
{
    // Toggle returns false when it starts to close the map and true when it starts to open it.
    ShowLook(m_MapScreen->Toggle());
}

} // namespace game
