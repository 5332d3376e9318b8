/*
 * Runs a worker as a chain of routines: StartMoving picks MoveToPiece or MoveToTruck by whether a
 * target piece is held, and WorkWithPiece starts the next leg when its own work is done. Init has
 * to come before Start, which reads the stored positions and the active flag. An inactive worker
 * needs a piece from TryGetNewPiece before Activate, because landing goes straight into
 * StartMoving. m_TargetPiece and m_InHands carry the state from leg to leg, while speed is looked
 * up afresh as the worker walks.
 */
#include "game/crew/Demontajnik.h"

#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "game/bonuses/DoubleSpeedBonusController.h"
#include "game/crew/BizierExtensions.h"
#include "game/crew/ListExtensions.h"
#include "game/crew/Vector3Extensions.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/DestroyedObject.h"
#include "game/flow/LevelsSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game
{

namespace
{

constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};

// The heading along target - from in the horizontal plane; `current` when the
// two stand on the same vertical line (there is no direction to face).
glm::quat HorizontalLook(glm::vec3 from, glm::vec3 target, glm::quat current)
{
    const glm::vec3 direction = Vector3Extensions::WithY(target - from, 0.0f);
    // Normalizing a zero vector would give a rotation of NaNs. The limit is on the squared length,
    // so it stands for a distance of 1e-6.
    if (glm::dot(direction, direction) < 1e-12f)
    {
        return current;
    }
    return glm::quatLookAtLH(glm::normalize(direction), WorldUp);
}

glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep)
{
    const glm::vec3 delta = to - from;
    const float distanceSq = glm::dot(delta, delta);
    // Landing exactly on the target when it is within one step prevents overshoot: 0.3 away with a
    // step of 0.5 returns `to`. The zero test also keeps the division below from dividing by 0.
    if (distanceSq == 0.0f || (maxStep >= 0.0f && distanceSq <= maxStep * maxStep))
    {
        return to;
    }
    return from + delta / std::sqrt(distanceSq) * maxStep;
}

} // namespace

void Demontajnik::Init(glm::vec3 truck, glm::vec3 gate, bool active)
{
    m_Truck = truck;
    m_Gate = gate;
    m_MustBeActive = active;

    if (UpgradeSystem* upgrades = UpgradeSystem::Instance())
    {
        upgrades->SpeedUpgraded.Subscribe(this, &Demontajnik::OnSpeedUpgraded);
        upgrades->StrengthUpgraded.Subscribe(this, &Demontajnik::OnStrengthUpgraded);
    }
    m_DoubleSpeedPanel = DoubleSpeedBonusController::Instance();
    if (DoubleSpeedBonusController* panel = m_DoubleSpeedPanel.Get())
    {
        panel->BonusActiveChanged.Subscribe(this, &Demontajnik::OnDoubleSpeedActiveChanged);
    }
    // Lets OnDestroy skip a worker that never went through Init and so has nothing to unsubscribe.
    m_Subscribed = true;

    if (m_DoubleSpeedTrail)
    {
        m_DoubleSpeedTrail->SetActive(DoubleSpeed());
    }
    RefreshAnimatorSpeed();
}

void Demontajnik::Start()
{
    if (m_MustBeActive)
    {
        m_Active = true;
        // A piece reserved before the first frame is kept; asking again would overwrite it and
        // leave it reserved with nobody coming.
        if (!m_TargetPiece)
        {
            TryGetNewPiece();
        }
        StartMoving();
        return;
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(m_Truck);
    transform.SetRotation(HorizontalLook(m_Truck, m_Gate, transform.Rotation()));
}

void Demontajnik::Activate()
{
    // The random spot can lie above or below the gate, so its height is dropped. Walks keep the
    // worker's own height, which makes this landing height the one it walks at afterwards.
    const glm::vec3 landing = Vector3Extensions::WithY(GateRnd(), 0.0f);
    BizierExtensions::DOMoveBizierVertical(GetGameObject(), landing, JumpDuration, false, JumpKof)
        .OnComplete(engine::Bind(this, &Demontajnik::OnJumpLanded));
}

void Demontajnik::OnJumpLanded()
{
    // Stays false during the jump, so upgrade effects do not play on a worker in the air.
    m_Active = true;
    StartMoving();
}

bool Demontajnik::TryGetNewPiece()
{
    LevelsSystem* levels = LevelsSystem::Instance();
    DestroyedObject* building = levels != nullptr ? levels->CurrentLevelInstance() : nullptr;
    // Overwrites the current target without giving it back, so call this only when the worker has
    // no piece to go to.
    m_TargetPiece = building != nullptr ? building->GetPiece() : nullptr;
    return static_cast<bool>(m_TargetPiece);
}

glm::vec3 Demontajnik::GateRnd()
{
    return m_Gate + engine::Engine::Current().GetRandom().InsideUnitSphere() * GateRadius;
}

bool Demontajnik::DoubleSpeed() const
{
    const DoubleSpeedBonusController* panel = m_DoubleSpeedPanel.Get();
    return panel != nullptr && panel->BonusActive();
}

void Demontajnik::StartMoving()
{
    // Having no target means the building has nothing left to hand out, so this leg is the last
    // trip.
    StartRoutine(m_TargetPiece ? MoveToPiece() : MoveToTruck());
}

float Demontajnik::MoveSpeed() const
{
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    // Without the upgrade service the speed is 0: the worker stays where it is and its walk keeps
    // waiting. With Speed 3, a modifier of 1.5 and double speed the result is 9.
    const float speed = upgrades != nullptr ? upgrades->Speed() : 0.0f;
    return speed * m_SpeedModifier * (DoubleSpeed() ? 2.0f : 1.0f);
}

// ---- Turning

engine::Tween Demontajnik::RotateTo(glm::vec3 target)
{
    engine::Transform& transform = GetTransform();
    const glm::quat heading = HorizontalLook(transform.Position(), target, transform.Rotation());
    const float duration = DoubleSpeed() ? DoubleSpeedTurnDuration : TurnDuration;
    return engine::Engine::Current().Tweens().Rotate(GetGameObject(), heading, duration);
}

engine::Routine Demontajnik::WaitForRotateTo(glm::vec3 target)
{
    co_await RotateTo(target);
}

// ---- Walking

engine::Routine Demontajnik::MoveTo(glm::vec3 target, float offset)
{
    engine::Transform& transform = GetTransform();
    const engine::Time& time = engine::Engine::Current().GetTime();
    // Fixed once at the start of the walk. A target at x 10, z 4 with offset 0.5 gives x 10.5, z
    // 3.5, so the worker stops beside the piece and not inside it.
    const glm::vec3 destination(target.x + offset, transform.Position().y, target.z - offset);
    for (;;)
    {
        const glm::vec3 position = transform.Position();
        // Tested before stepping, so a worker already in place finishes without spending a frame.
        if (Vector3Extensions::ApproximatelyXZ(position, destination))
        {
            co_return;
        }
        const float step = MoveSpeed() * static_cast<float>(time.DeltaTime());
        transform.SetPosition(MoveTowards(position, destination, step));
        co_await engine::WaitForNextFrame{};
    }
}

engine::Routine Demontajnik::MoveTo(engine::Ref<Piece> target, float offset)
{
    // A piece that is gone ends the walk at once; WorkWithPiece then also finds it gone and goes
    // on to the next one.
    if (Piece* piece = target.Get())
    {
        co_await MoveTo(piece->GetTransform().Position(), offset);
    }
}

void Demontajnik::PlayWalk()
{
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->Play(WalkStateID, 0, engine::Engine::Current().GetRandom().Range(0.0f, 1.0f));
    }
}

engine::Routine Demontajnik::MoveToPiece()
{
    PlayWalk();
    if (Piece* piece = m_TargetPiece.Get())
    {
        // Not awaited: the turn plays while the worker is already walking.
        RotateTo(piece->GetTransform().Position());
    }
    co_await MoveTo(m_TargetPiece, PieceOffset);
    co_await WorkWithPiece();
}

engine::Routine Demontajnik::WorkWithPiece()
{
    // Held as a Ref and resolved again after the wait, because the piece may be destroyed while it
    // is being dismantled and a raw pointer would then dangle.
    const engine::Ref<Piece> pieceRef = m_TargetPiece;
    if (Piece* piece = pieceRef.Get())
    {
        co_await piece->Dismantle();
    }
    if (Piece* piece = pieceRef.Get())
    {
        engine::Transform& transform = piece->GetTransform();
        // The parent is set first because the local scale and position below are relative to it.
        // The height uses the stack size before the push: the third piece finds 2 in hands and
        // sits at 0.5.
        transform.SetParent(m_Hands ? &m_Hands->GetTransform() : &GetTransform(), true);
        transform.SetLocalScale(glm::vec3(piece->ScaleInHands));
        transform.SetLocalPosition(
            glm::vec3(0.0f, StackSpacing * static_cast<float>(m_InHands.size()), 0.0f));
        m_InHands.push_back(pieceRef);
    }
    m_TargetPiece = nullptr;

    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    const std::int32_t strength = upgrades != nullptr ? upgrades->Strength() : 1;
    // With Strength 3 the worker fetches again after the first and second piece and goes to the
    // gate after the third. Without the upgrade service it delivers piece by piece.
    if (static_cast<std::int32_t>(m_InHands.size()) >= strength)
    {
        co_await MoveToGate();
        co_await DropPiecesToTruck();
    }
    TryGetNewPiece();
    // Starts the next leg as a new routine instead of awaiting it, so this one can end and
    // routines do not nest deeper with each piece.
    StartMoving();
}

engine::Routine Demontajnik::MoveToGate()
{
    RotateTo(m_Gate);
    co_await MoveTo(GateRnd(), 0.0f);
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->Play(IdleStateID);
    }
}

engine::Routine Demontajnik::DropPiecesToTruck()
{
    co_await WaitForRotateTo(m_Truck);
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(JumpID);
    }
    // Has to come before DeactivateAll, which empties the list the count is taken from.
    PiecesDelivered.Raise(this, static_cast<std::int32_t>(m_InHands.size()));

    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    for (const engine::Ref<Piece>& pieceRef : m_InHands)
    {
        if (Piece* piece = pieceRef.Get())
        {
            BizierExtensions::DOMoveBizierVertical(piece->GetGameObject(), m_Truck, ThrowDuration, false,
                                                   ThrowKof);
            tweens.Scale(piece->GetGameObject(), glm::vec3(piece->ScaleInHands * 0.5f), ThrowShrinkDuration);
        }
    }
    // By now the 0.25 s shrink to half size is over, and the pieces are switched off while their 1
    // s arc is still under way.
    co_await engine::WaitForSeconds(ThrowVanishDelay);
    ListExtensions::DeactivateAll(m_InHands);
}

engine::Routine Demontajnik::MoveToTruck()
{
    PlayWalk();
    const glm::vec3 position = GetTransform().Position();
    const float dx = position.x - m_Gate.x;
    const float dz = position.z - m_Gate.z;
    // Compares squared distances, ignoring height. At 0.2 from the gate, 0.04 is not above 0.0625,
    // so the worker does not walk again.
    if (dx * dx + dz * dz > AtGateDistanceSq)
    {
        co_await MoveToGate();
        co_await WaitForRotateTo(m_Truck);
        if (!m_InHands.empty())
        {
            co_await DropPiecesToTruck();
        }
    }
    else if (!m_InHands.empty())
    {
        // Already by the gate with a load (a piece close to the gate was the
        // last one): throw it from here, or the level could never be won.
        co_await DropPiecesToTruck();
    }
    if (engine::Animator* animator = m_Animator.Get())
    {
        animator->SetTrigger(FallID);
    }
    m_Active = false;
}

// ---- Reactions

void Demontajnik::RefreshAnimatorSpeed()
{
    if (engine::Animator* animator = m_Animator.Get())
    {
        UpgradeSystem* upgrades = UpgradeSystem::Instance();
        const float speed = upgrades != nullptr ? upgrades->Speed() : 0.0f;
        // Speed 8 with a modifier of 1 plays at the cap of 7. Double speed does not enter here,
        // although it doubles the walk itself.
        animator->SetFloat(SpeedID, std::min(MaxAnimatorSpeed, speed * m_SpeedModifier));
    }
}

// The upgrade effects rest inactive between bursts: a crew of a thousand idle
// emitters would otherwise each take a particle step every frame. An effect
// wakes for its burst and goes back to rest once its last particle is gone.
void Demontajnik::PlayEffect(engine::ParticleSystem* effect)
{
    if (effect == nullptr)
    {
        return;
    }
    engine::GameObject& object = effect->GetGameObject();
    object.SetActive(true);
    effect->Play(true);
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    tweens.KillTweensOf(object); // a burst still showing: rest after this one instead
    // The object may be destroyed before the delay ends, so the callback holds a Ref and checks
    // it. The call is also registered under the object, which is how KillTweensOf above finds it
    // on the next burst.
    const engine::Ref<engine::GameObject> rest(object);
    // A particle born at the very end of the burst still lives its full time: a duration of 1 and
    // a longest lifetime of 0.5 give a rest after 1.5 s.
    tweens.DelayedCall(effect->Duration + effect->StartLifetime.Max,
                       engine::Action(
                           [rest]
                           {
                               if (engine::GameObject* resting = rest.Get())
                               {
                                   resting->SetActive(false);
                               }
                           }),
                       false, &object);
}

void Demontajnik::OnSpeedUpgraded()
{
    if (!m_Active)
    {
        return;
    }
    PlayEffect(m_SpeedUpFX.Get());
    RefreshAnimatorSpeed();
}

void Demontajnik::OnStrengthUpgraded()
{
    if (m_Active)
    {
        PlayEffect(m_StrengthUpFX.Get());
    }
}

void Demontajnik::OnDoubleSpeedActiveChanged(bool active)
{
    if (m_DoubleSpeedTrail)
    {
        m_DoubleSpeedTrail->SetActive(active);
    }
}

void Demontajnik::OnDestroy()
{
    if (!m_Subscribed)
    {
        return;
    }
    UpgradeSystem* upgrades = UpgradeSystem::Instance();
    if (upgrades == nullptr)
    {
        return;
    }
    upgrades->SpeedUpgraded.Unsubscribe(this, &Demontajnik::OnSpeedUpgraded);
    upgrades->StrengthUpgraded.Unsubscribe(this, &Demontajnik::OnStrengthUpgraded);
    if (DoubleSpeedBonusController* panel = m_DoubleSpeedPanel.Get())
    {
        panel->BonusActiveChanged.Unsubscribe(this, &Demontajnik::OnDoubleSpeedActiveChanged);
    }
}

} // namespace game
