/*
 * Keeps back-key actions on a stack and, in each update, runs a copy of the top one if the key
 * went down.
 */
#include "game/device/MappingController.h"

#include "engine/input/Input.h"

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
    m_BackActionStack.Push(DoNothing());
}

void MappingController::RegisterBackMapping(const engine::Action& action)
{
    if (!m_BackActionStack.Contains(action))
    {
        // Without the Contains test a second registration would leave a duplicate, and one
        // unregister would remove just the lower copy.
        m_BackActionStack.Push(action);
    }
}

void MappingController::UnregisterBackMapping(const engine::Action& action)
{
    m_BackActionStack.Remove(action);
}

void MappingController::Update()
{
    const engine::Input* input = engine::Input::TryCurrent();
    // Peek throws on an empty stack, so the count is tested first.
    if (input == nullptr || !input->BackKeyDown() || m_BackActionStack.Count() == 0)
    {
        return;
    }
    // A copy: the action may register or unregister actions while it runs.
    const engine::Action top = m_BackActionStack.Peek();
    top();
}

} // namespace game
