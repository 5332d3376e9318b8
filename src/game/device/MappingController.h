#pragma once
// MappingController: routes the back key (Escape on desktop, the Android back
// button) to exactly one action: the one registered last that is still
// registered, or a shared do-nothing action at the bottom of the stack.
//
// - RegisterBackMapping(action): pushed unless an equal action is already on
//   the stack (it then keeps its old place).
// - UnregisterBackMapping(action): removed wherever it is; harmless when absent.
// - Actions are equal when they bind the same handler to the same object, so a
//   screen unregisters with a freshly made Bind(this, &Screen::Back).
// - Each frame, on the frame the key went down, the top action runs once.
// - ClaimBack / ReleaseBack: the same through the service, for screens that
//   claim the key while they are open (nothing happens without the service).

#include "engine/event/Callback.h"
#include "game/core/Singleton.h"
#include "game/device/RemovableStack.h"

namespace game
{

class MappingController : public Singleton<MappingController>
{
public:
    using BackStack = RemovableStack<engine::Action>;

    // The shared bottom action; nothing ever removes it.
    static const engine::Action& DoNothing();

    void RegisterBackMapping(const engine::Action& action);
    void UnregisterBackMapping(const engine::Action& action);

    const BackStack& Stack() const { return m_BackActionStack; }

protected:
    void OnAwake() override;
    void Update() override;

private:
    BackStack m_BackActionStack;
};

inline void ClaimBack(const engine::Action& action)
{
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->RegisterBackMapping(action);
    }
}

inline void ReleaseBack(const engine::Action& action)
{
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->UnregisterBackMapping(action);
    }
}

} // namespace game
