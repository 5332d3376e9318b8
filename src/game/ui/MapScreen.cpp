/*
 * Slides the map in and out and turns taps on its icons into unlocks and changes of world. The
 * taps arrive as events and go on to WorldsController, whose WorldChanged event comes back as
 * Hide, so a successful change of world closes the map without a direct call. m_InTransit is set
 * when a slide starts and cleared when its tween completes; Toggle starts nothing while it is set,
 * but Show and Hide replace a running slide. An unlock stores the icon's index and continues in a
 * routine, which clearing the progress stops.
 */
#include "game/ui/MapScreen.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/device/AudioSystem.h"
#include "game/device/MappingController.h"
#include "game/flow/WorldsController.h"
#include "game/persistence/SaveSystem.h"
#include "game/ui/WorldMapIcon.h"

#include <cassert>

namespace game
{

void MapScreen::SetWorlds(std::vector<WorldMapIcon*> icons)
{
    m_Worlds.clear();
    for (WorldMapIcon* icon : icons)
    {
        m_Worlds.emplace_back(icon);
    }
}

// Gives null for an index past the end, so DoChangeWorld can ask for the icon after the last one.
// An index of -1 cast to size_t is huge and gives null too.
WorldMapIcon* MapScreen::Icon(std::size_t index) const
{
    return index < m_Worlds.size() ? m_Worlds[index].Get() : nullptr;
}

void MapScreen::Start()
{
    for (const engine::Ref<WorldMapIcon>& icon : m_Worlds)
    {
        if (WorldMapIcon* world = icon.Get())
        {
            world->UnlockClicked.Subscribe(this, &MapScreen::OnWorldUnlockClicked);
            world->ChangeWorldClicked.Subscribe(this, &MapScreen::OnChangeWorldClicked);
        }
    }
    if (WorldsController* worlds = WorldsController::Instance())
    {
        worlds->WorldChanged.Subscribe(this, &MapScreen::Hide);
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->ClearingProgress.Subscribe(this, &MapScreen::OnClearingProgress);
    }
}

void MapScreen::OnClearingProgress()
{
    // Hiding the map would not end the travel, as it runs on the worlds service; left running, it
    // would still change the world after the clear.
    engine::Engine::Current().Routines().Stop(m_Travel);
    // A closed map is left alone, so it neither raises Closing nor starts a slide.
    if (GetGameObject().ActiveSelf())
    {
        Hide();
    }
}

engine::ui::RectTransform& MapScreen::Rect()
{
    if (!m_Rect)
    {
        m_Rect = GetComponent<engine::ui::RectTransform>();
        assert(m_Rect && "MapScreen needs a RectTransform on its object");
    }
    return *m_Rect;
}

void MapScreen::Show()
{
    m_InTransit = true;
    engine::ui::RectTransform& rect = Rect();
    engine::Engine::Current().Tweens().KillTweensOf(rect);
    // Only a closed map is moved to its starting place. One caught while sliding out is still
    // active and turns back from where it is.
    if (!GetGameObject().ActiveSelf())
    {
        // A closed map waits at -width; the screen may have changed size since.
        rect.SetAnchoredPosition({-rect.Size().x, rect.AnchoredPosition().y});
    }
    GetGameObject().SetActive(true);
    ClaimBack(engine::Action::Bind(this, &MapScreen::Hide)); // the back key closes the map
    engine::ui::DOAnchorPosX(rect, 0.0f, SlideSeconds)
        .OnComplete(engine::Action::Bind(this, &MapScreen::EndTransit));
}

void MapScreen::Hide()
{
    // The action is bound anew with the same object and method as in Show, so the two must be
    // changed together.
    ReleaseBack(engine::Action::Bind(this, &MapScreen::Hide));
    // Raised before the slide, so listeners such as MapPanel react at once and not 0.25 s later.
    Closing.Raise();
    m_InTransit = true;
    engine::ui::RectTransform& rect = Rect();
    engine::Engine::Current().Tweens().KillTweensOf(rect);
    engine::ui::DOAnchorPosX(rect, -rect.Size().x, SlideSeconds)
        .OnComplete(engine::Action::Bind(this, &MapScreen::EndHide));
}

void MapScreen::EndHide()
{
    // Deactivation waits for the end of the slide, so Toggle still sees an active map while it
    // moves out.
    GetGameObject().SetActive(false);
    m_InTransit = false;
}

bool MapScreen::Toggle()
{
    if (GetGameObject().ActiveSelf())
    {
        if (!m_InTransit)
        {
            Hide();
        }
        return false;
    }
    if (!m_InTransit)
    {
        Show();
        UpdateView(false);
    }
    return true;
}

void MapScreen::ShowChangeWorld()
{
    Show();
    UpdateView(true);
}

void MapScreen::UpdateView(bool withAnimation)
{
    const WorldsController* worlds = WorldsController::Instance();
    const std::int32_t lastOpen = worlds != nullptr ? worlds->LastOpenWorldIndex() : 0;
    const engine::ui::RectTransform* current = nullptr;
    for (std::size_t i = 0; i < m_Worlds.size(); ++i)
    {
        WorldMapIcon* icon = m_Worlds[i].Get();
        if (icon == nullptr)
        {
            continue;
        }
        // Worlds open in order: with a last open index of 2, icons 0 to 2 are shown open and icon
        // 3 onwards closed. Without a WorldsController only icon 0 is open.
        icon->UpdateView(static_cast<std::int32_t>(i) <= lastOpen, withAnimation);
        if (icon->CurrentWorld())
        {
            current = icon->GetComponent<engine::ui::RectTransform>();
        }
    }
    assert(current != nullptr && "MapScreen needs an icon for the current world");
    if (m_Scroll && current != nullptr)
    {
        // The icon's y becomes a share of the scroll range: with the default 2920, an icon at y =
        // 1460 gives 0.5. The range must therefore fit the layout and must not be zero.
        m_Scroll->SetNormalizedPosition({0.5f, current->AnchoredPosition().y / m_ScrollRange});
    }
}

void MapScreen::OnWorldUnlockClicked(WorldMapIcon* world, engine::Action succesCallback)
{
    WorldsController* worlds = WorldsController::Instance();
    // The unlock is tried first; sound, callback and travel follow only when it succeeds.
    if (worlds == nullptr || !worlds->UnlockNextWorld(false))
    {
        if (world != nullptr)
        {
            world->RefuseUnlock(); // not completed yet, or not enough coins: the button stays
        }
        return;
    }
    if (AudioSystem* audio = AudioSystem::Instance())
    {
        audio->PlayUnlock();
    }
    if (succesCallback)
    {
        succesCallback();
    }
    // The event carries the icon and not its number, so the index is found by comparing pointers.
    // DoChangeWorld later reads it from m_LastUnlockedWorldIndex.
    for (std::size_t i = 0; i < m_Worlds.size(); ++i)
    {
        if (m_Worlds[i].Get() == world)
        {
            m_LastUnlockedWorldIndex = static_cast<std::int32_t>(i);
        }
    }
    // A routine of the map that runs on the worlds service: closing the map
    // (which deactivates it) does not call the travel off.
    m_Travel = worlds->StartRoutine(DoChangeWorld());
}

engine::Routine MapScreen::DoChangeWorld()
{
    // The first of two waits: 0.75 s here and 0.5 s after the icons are refreshed make up the 1.25
    // s between unlock and travel.
    co_await engine::WaitForSeconds(UnlockTravelDelay);
    for (const engine::Ref<WorldMapIcon>& icon : m_Worlds)
    {
        if (WorldMapIcon* world = icon.Get())
        {
            world->HideCurrentMark();
        }
    }
    // A local copy keeps the same target over the second wait, even if the member changes
    // meanwhile.
    const auto index = static_cast<std::size_t>(m_LastUnlockedWorldIndex);
    WorldMapIcon* unlocked = Icon(index);
    if (unlocked == nullptr)
    {
        co_return;
    }
    unlocked->UpdateView(true, false);
    if (WorldMapIcon* following = Icon(index + 1))
    {
        following->UpdateView(false, false);
    }
    co_await engine::WaitForSeconds(RefreshTravelDelay);
    if (WorldsController* worlds = WorldsController::Instance())
    {
        // Looked up again: the icon may be gone after the wait.
        if (WorldMapIcon* target = Icon(index))
        {
            worlds->ChangeWorld(target->Name());
        }
    }
}

void MapScreen::OnChangeWorldClicked(WorldMapIcon* world)
{
    WorldsController* worlds = WorldsController::Instance();
    // A refused change returns here, so the current mark stays on its icon. After a successful one
    // the marks are hidden on all icons that still exist.
    if (worlds == nullptr || world == nullptr || !worlds->ChangeWorld(world->Name()))
    {
        return;
    }
    for (const engine::Ref<WorldMapIcon>& icon : m_Worlds)
    {
        if (WorldMapIcon* other = icon.Get())
        {
            other->HideCurrentMark();
        }
    }
}

} // namespace game
