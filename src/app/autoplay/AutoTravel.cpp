/*
 * Works the map by taps alone, deciding afresh at each check from the state of the worlds, the
 * coins and the map. With the map closed it taps the map button if there is a world to unlock or
 * travel to; with the map open it taps that world's icon, so a trip from a closed map takes at
 * least two checks. A tap on an icon starts a settling time without further taps, and an unlock is
 * counted only once the last open world index has risen.
 */
#include "app/autoplay/AutoTravel.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/WorldsController.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/WorldMapIcon.h"

namespace app
{

void AutoTravel::SetMap(game::MapPanel* mapButton, game::MapScreen* mapScreen)
{
    m_MapButton = mapButton;
    m_MapScreen = mapScreen;
}

void AutoTravel::Update()
{
    const double delta = engine::Engine::Current().GetTime().DeltaTime();
    game::WorldsController* worlds = game::WorldsController::Instance();
    // Looked at on every frame, ahead of the timer. A tap made at index 2 counts when the index
    // reaches 3, and the -1 then keeps it from counting twice.
    if (worlds != nullptr && m_UnlockTappedFrom >= 0 && worlds->LastOpenWorldIndex() > m_UnlockTappedFrom)
    {
        ++m_Unlocked;
        m_UnlockTappedFrom = -1;
    }
    m_Timer += delta;
    if (m_Timer < CheckInterval)
    {
        return;
    }
    m_Timer = 0.0;
    // Settling runs down in whole checks, not frames: 5.0 s at 0.5 s each lets the tenth check
    // after the tap act again.
    m_SettleFor -= CheckInterval;
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    game::MapScreen* map = m_MapScreen.Get();
    game::MapPanel* panel = m_MapButton.Get();
    AutoTapper* tapper = GetComponent<AutoTapper>();
    if (worlds == nullptr || coins == nullptr || map == nullptr || panel == nullptr || tapper == nullptr ||
        map->InTransit() || m_SettleFor > 0.0 || tapper->Busy())
    {
        return;
    }
    const engine::ui::Button* mapButton = panel->GetComponent<engine::ui::Button>();
    const game::WorldData* next = worlds->NextData();
    const bool unlock = next != nullptr && worlds->CanUnlockNextWorld() && coins->Coins() >= next->OpenCost;
    const bool travel = worlds->CurrentWorldIndex() < worlds->LastOpenWorldIndex();
    if (!map->GetGameObject().ActiveInHierarchy())
    {
        m_IdleFor = 0.0;
        if (unlock || travel)
        {
            tapper->Tap(mapButton);
        }
        return;
    }

    // An unlock goes before travel. With last open index 2, an unlock picks icon 3 and travel
    // picks icon 2.
    const auto index =
        static_cast<std::size_t>(unlock ? worlds->LastOpenWorldIndex() + 1 : worlds->LastOpenWorldIndex());
    const game::WorldMapIcon* icon = (unlock || travel) ? map->Icon(index) : nullptr;
    if (icon != nullptr)
    {
        const AutoTapper::TapResult result =
            tapper->Tap(unlock ? &icon->UnlockButton() : &icon->ChangeWorldButton());
        if (result == AutoTapper::TapResult::Tapped)
        {
            m_IdleFor = 0.0;
            m_SettleFor = SettleSeconds;
            // A travel tap leaves the mark of an earlier unlock tap as it was.
            m_UnlockTappedFrom = unlock ? worlds->LastOpenWorldIndex() : m_UnlockTappedFrom;
            return;
        }
    }
    // Nothing to tap on the map (yet): close it after a while.
    m_IdleFor += CheckInterval;
    // Refused icon taps add to the idle time too, so six checks of 0.5 s without a successful one
    // lead to the closing tap.
    if (m_IdleFor >= IdleMapSeconds)
    {
        m_IdleFor = 0.0;
        tapper->Tap(mapButton);
    }
}

} // namespace app
