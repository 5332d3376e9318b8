#pragma once
// MappingController: routes the back key (Escape on desktop, the Android back
// button) to exactly one action: the one of the screen drawn on top, so that
// no screen needs to know which others may be open over or under it.
//
// - RegisterBackMapping(action, screen): the action answers for `screen`, the
//   object that shows it (null: the object of the component the action is
//   bound to). An action already registered keeps its entry.
// - UnregisterBackMapping(action): removed wherever it is; harmless when absent.
// - Actions are equal when they bind the same handler to the same object, so a
//   screen unregisters with a freshly made Bind(this, &Screen::Back).
// - On the frame the key went down, one action runs: of the actions whose
//   screens are drawn, the one drawn on top (engine/ui/DrawPlace); where none
//   is drawn (a closed dialog's "open me", a screen on no canvas), the one
//   registered last; at the bottom, a shared do-nothing action. On one
//   screen, the one registered last.
// - ClaimBack / ReleaseBack: the same through the service, for screens that
//   claim the key while they are open (nothing happens without the service).

#include "engine/event/Callback.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/Singleton.h"
#include "game/device/RemovableStack.h"

#include <cstdint>

namespace game
{

class MappingController : public Singleton<MappingController>
{
public:
    // The shared bottom action; nothing ever removes it.
    static const engine::Action& DoNothing();

    void RegisterBackMapping(const engine::Action& action, engine::GameObject* screen = nullptr);
    void UnregisterBackMapping(const engine::Action& action);

    // Registered actions, the do-nothing one included.
    std::int32_t Count() const { return m_Mappings.Count(); }
    bool Contains(const engine::Action& action) const { return m_Mappings.Contains(Mapping{action, {}}); }

protected:
    void OnAwake() override;
    void Update() override;

private:
    struct Mapping
    {
        engine::Action Action;
        engine::Ref<engine::GameObject> Screen;

        friend bool operator==(const Mapping& a, const Mapping& b) { return a.Action == b.Action; }
    };

    // The action the back key runs now.
    const engine::Action& Answering() const;

    RemovableStack<Mapping> m_Mappings;
};

inline void ClaimBack(const engine::Action& action, engine::GameObject* screen = nullptr)
{
    if (MappingController* mapping = MappingController::Instance())
    {
        mapping->RegisterBackMapping(action, screen);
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
