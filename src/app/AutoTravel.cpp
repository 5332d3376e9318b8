/*
 * Unlocks the next world by clicking through the map, as a two-step machine advanced by Update.
 * Waiting clicks the map button once the world can be unlocked and paid for; MapOpening gives the
 * map time to slide in, then clicks the unlock button. Both steps share m_Timer, which restarts at
 * each change of step.
 */
#include "app/AutoTravel.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinsSystem.h"
#include "game/flow/WorldsController.h"

#include <string>

namespace app
{
namespace
{

engine::ui::Button* ClickableButton(engine::GameObject* object)
{
    if (object == nullptr || !object->ActiveInHierarchy())
    {
        return nullptr;
    }
    engine::ui::Button* button = object->GetComponent<engine::ui::Button>();
    return button != nullptr && button->IsInteractable() ? button : nullptr;
}

} // namespace

void AutoTravel::SetMap(engine::GameObject* mapButton, engine::GameObject* mapScreen)
{
    m_MapButton = mapButton;
    m_MapScreen = mapScreen;
}

bool AutoTravel::ClickMapButton()
{
    engine::ui::Button* button = ClickableButton(m_MapButton.Get());
    if (button == nullptr)
    {
        return false;
    }
    button->OnClick.Raise();
    return true;
}

void AutoTravel::Update()
{
    m_Timer += engine::Engine::Current().GetTime().DeltaTime();
    game::WorldsController* worlds = game::WorldsController::Instance();
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    if (worlds == nullptr || coins == nullptr)
    {
        return;
    }
    switch (m_Step)
    {
    case Step::Waiting:
    {
        const game::WorldData* next = worlds->NextData();
        // ClickMapButton must stay last, since it acts as well as tests: the map opens only when
        // the other conditions hold. If the click fails, step and timer stay as they are and the
        // next frame tries again.
        if (m_Timer >= RetryWait && next != nullptr && worlds->CanUnlockNextWorld() &&
            coins->Coins() >= next->OpenCost && ClickMapButton())
        {
            m_Step = Step::MapOpening;
            m_Timer = 0.0;
        }
        break;
    }
    case Step::MapOpening:
    {
        if (m_Timer < MapSlideWait)
        {
            break;
        }
        // Going back to Waiting before the click makes the next attempt wait RetryWait, whatever
        // comes of this one.
        m_Step = Step::Waiting;
        m_Timer = 0.0;
        const game::WorldData* next = worlds->NextData();
        engine::GameObject* map = m_MapScreen.Get();
        // The path has to match the node names under the map root, with the world's Name as one
        // level.
        engine::Transform* unlock =
            next != nullptr && map != nullptr
                ? map->GetTransform().Find("Map/Viewport/Content/Track/" + next->Name + "/Unlock")
                : nullptr;
        if (engine::ui::Button* button =
                ClickableButton(unlock != nullptr ? &unlock->GetGameObject() : nullptr))
        {
            // A click does not prove an unlock, so only a rise in the index, say from 1 to 2, is
            // counted.
            const int before = worlds->LastOpenWorldIndex();
            button->OnClick.Raise();
            if (worlds->LastOpenWorldIndex() > before)
            {
                ++m_Unlocked;
            }
        }
        else
        {
            ClickMapButton(); // not offered after all: close the map again
        }
        break;
    }
    }
}

} // namespace app
