#pragma once
// Demontajnik: one worker of the crew. Cloned from a worker template and set
// up with Init by the foreman (or the squad bonus), it takes the next free
// piece of the standing building, walks to it, waits while it is dismantled,
// stacks it in its hands and, once it holds Strength pieces, walks to the gate,
// turns to the truck and throws them in (PiecesDelivered). When the building
// has no free piece left it goes to the gate one last time, throws what it
// still holds, sets "Fall" and stands until the foreman destroys it.
//
// - Init(truck, gate, active): right after cloning, before the worker starts.
//   active: work from the first frame; otherwise wait at the truck facing the
//   gate until Activate (a 0.75 s arc jump to a point near the gate).
// - Move speed: Speed of the upgrades x m_SpeedModifier, x2 during double
//   speed, read on every step of a walk. Turns take 0.3 s (0.15 s during
//   double speed). Walks stay in the horizontal plane at the worker's height.
// - Subclasses (the squad) use MoveTo, RotateTo, PlayWalk and m_InHands;
//   nothing is virtual.

#include "engine/animation/Animator.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/flow/Piece.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace game
{

class DoubleSpeedBonusController;

class Demontajnik : public engine::Component
{
public:
    static constexpr float MaxAnimatorSpeed = 7.0f;
    static constexpr float TurnDuration = 0.3f;
    static constexpr float DoubleSpeedTurnDuration = 0.15f;
    static constexpr float JumpDuration = 0.75f;
    static constexpr float JumpKof = 0.45f;
    static constexpr float ThrowDuration = 1.0f;
    static constexpr float ThrowKof = 0.25f;
    static constexpr float ThrowShrinkDuration = 0.25f;
    static constexpr float ThrowVanishDelay = 0.35f;
    static constexpr float PieceOffset = 0.5f;   // where a worker stops by a piece, along x and back along z
    static constexpr float StackSpacing = 0.25f; // height between pieces in hands
    static constexpr float GateRadius = 0.25f;   // spread of the throwing spots around the gate
    static constexpr float AtGateDistanceSq = GateRadius * GateRadius;

    // Raised at each throw with this worker and the number of pieces thrown.
    engine::Event<Demontajnik*, std::int32_t> PiecesDelivered;

    void Init(glm::vec3 truck, glm::vec3 gate, bool active);
    void Activate();
    // Takes the next free piece of the standing building (LevelsSystem) for
    // this worker; false when none is left.
    bool TryGetNewPiece();

    // ---- Authored fields (set on the template).
    void SetHands(engine::GameObject* hands) { m_Hands = hands; }
    void SetAnimator(engine::Animator* animator) { m_Animator = animator; }
    void SetSpeedUpFX(engine::ParticleSystem* effect) { m_SpeedUpFX = effect; }
    void SetStrengthUpFX(engine::ParticleSystem* effect) { m_StrengthUpFX = effect; }
    void SetDoubleSpeedTrail(engine::GameObject* trail) { m_DoubleSpeedTrail = trail; }
    void SetSpeedModifier(float modifier) { m_SpeedModifier = modifier; }

    // ---- State, for the foreman, the HUD and tests.
    bool IsActive() const { return m_Active; }
    std::size_t PiecesInHands() const { return m_InHands.size(); }
    bool HasTargetPiece() const { return static_cast<bool>(m_TargetPiece); }
    engine::Animator* Animator() const { return m_Animator.Get(); }
    engine::ParticleSystem* SpeedUpFX() const { return m_SpeedUpFX.Get(); }
    engine::ParticleSystem* StrengthUpFX() const { return m_StrengthUpFX.Get(); }
    engine::GameObject* DoubleSpeedTrail() const { return m_DoubleSpeedTrail.Get(); }

    // Animator ids, hashed once.
    static constexpr std::int32_t SpeedID = engine::Animator::StringToHash("Speed");
    static constexpr std::int32_t JumpID = engine::Animator::StringToHash("Jump");
    static constexpr std::int32_t FallID = engine::Animator::StringToHash("Fall");
    static constexpr std::int32_t WalkStateID = engine::Animator::StringToHash("Walk");
    static constexpr std::int32_t IdleStateID = engine::Animator::StringToHash("Idle");

protected:
    void Start() override;
    void OnDestroy() override;

    // Walks straight to (target x + offset, own height, target z - offset).
    engine::Routine MoveTo(glm::vec3 target, float offset = 0.0f);
    // Starts a turn toward target in the horizontal plane; does not wait.
    engine::Tween RotateTo(glm::vec3 target);
    // Plays "Walk" from a random point of its cycle.
    void PlayWalk();

    std::vector<engine::Ref<Piece>> m_InHands; // pieces carried, in pick-up order

private:
    glm::vec3 GateRnd();
    void StartMoving();
    void OnJumpLanded();
    float MoveSpeed() const;
    bool DoubleSpeed() const;

    engine::Routine MoveToPiece();
    engine::Routine WorkWithPiece();
    engine::Routine MoveToGate();
    engine::Routine DropPiecesToTruck();
    engine::Routine MoveToTruck();
    engine::Routine MoveTo(engine::Ref<Piece> target, float offset = 0.0f);
    engine::Routine WaitForRotateTo(glm::vec3 target);

    void OnSpeedUpgraded();
    void OnStrengthUpgraded();
    void OnDoubleSpeedActiveChanged(bool active);
    void RefreshAnimatorSpeed();
    static void PlayEffect(engine::ParticleSystem* effect);

    engine::Ref<engine::GameObject> m_Hands;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::ParticleSystem> m_SpeedUpFX;
    engine::Ref<engine::ParticleSystem> m_StrengthUpFX;
    engine::Ref<engine::GameObject> m_DoubleSpeedTrail;
    float m_SpeedModifier = 1.0f;

    glm::vec3 m_Truck{0.0f};
    glm::vec3 m_Gate{0.0f};
    bool m_MustBeActive = false;
    bool m_Active = false;
    bool m_Subscribed = false;
    // The double-speed panel found at Init; its BonusActive is read on every step.
    engine::Ref<DoubleSpeedBonusController> m_DoubleSpeedPanel;
    engine::Ref<Piece> m_TargetPiece;
};

} // namespace game
