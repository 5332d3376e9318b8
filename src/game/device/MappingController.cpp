/*
 * Holds back-key actions in a stack and, on a frame when the key goes down, runs the one that
 * ranks highest. Entries compare by action alone, so lookups and removals can pass an empty
 * screen. Ranks are computed at the key press, so changes in what is drawn need no new
 * registration.
 */
#include "game/device/MappingController.h"

#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/ui/DrawPlace.h"

#include <optional>
#include <utility>

namespace game
{

namespace
{
void Nothing() {}
} // namespace

const engine::Action& MappingController::DoNothing()
{
    static const engine::Action action(&Nothing);
    return action;
}

void MappingController::OnAwake()
{
    m_Mappings.Push(Mapping{DoNothing(), {}});
}

void MappingController::RegisterBackMapping(const engine::Action& action, engine::GameObject* screen)
{
    // A repeated registration changes neither the entry's screen nor its place in the order;
    // unregister first to change either.
    if (m_Mappings.Contains(Mapping{action, {}}))
    {
        return;
    }
    if (screen == nullptr)
    {
        // A target that is no component leaves the screen null, and the entry ranks as undrawn.
        if (auto* component = dynamic_cast<engine::Component*>(action.Target()))
        {
            screen = &component->GetGameObject();
        }
    }
    m_Mappings.Push(Mapping{action, screen});
}

void MappingController::UnregisterBackMapping(const engine::Action& action)
{
    m_Mappings.Remove(Mapping{action, {}});
}

const engine::Action& MappingController::Answering() const
{
    // Drawn screens over undrawn ones (an empty place ranks lowest), by their
    // places; equals by the order they registered in.
    using Rank = std::pair<std::optional<engine::ui::DrawPlace>, std::int32_t>;
    // Index -1 loses to every entry: with two undrawn ones, (empty, 0) beats the start, then
    // (empty, 1) beats that.
    Rank best{std::nullopt, -1};
    for (std::int32_t i = 0; i < m_Mappings.Count(); ++i)
    {
        const engine::GameObject* screen = m_Mappings.Peek(i).Screen.Get();
        Rank rank{screen != nullptr ? engine::ui::DrawPlaceOf(*screen) : std::nullopt, i};
        if (rank > best)
        {
            best = std::move(rank);
        }
    }
    return best.second >= 0 ? m_Mappings.Peek(best.second).Action : DoNothing();
}

void MappingController::Update()
{
    const engine::Input* input = engine::Input::TryCurrent();
    if (input == nullptr || !input->BackKeyDown() || m_Mappings.Count() == 0)
    {
        return;
    }
    // A copy: the action may register or unregister actions while it runs.
    const engine::Action answering = Answering();
    answering();
}

} // namespace game
