// The fuzz component: records its life cycle, checks the order of its
// callbacks, and runs operations from those its mask selects.

#include "OpsWorld.h"

#include "engine/routine/Waits.h"

namespace fuzzops
{

namespace
{
// Mask bits: which callbacks run operations.
constexpr unsigned AwakeBit = 0;
// These are bit positions, not masks: RunOps shifts 1 by them. A mask of 5 (binary 101) makes
// Awake and Start run operations and no other callback.
constexpr unsigned EnableBit = 1;
constexpr unsigned StartBit = 2;
constexpr unsigned UpdateBit = 3;
constexpr unsigned DisableBit = 4;
constexpr unsigned DestroyBit = 5;
constexpr unsigned SignalBit = 6;
constexpr unsigned MemberBit = 7;
} // namespace

// The record belongs to the world and is found by index, so what it holds can still be read after
// the component is gone.
FuzzComponent::FuzzComponent(World& world, std::uint8_t mask, int order)
    : m_World(&world), m_Mask(mask), m_Order(order), m_Record(world.NewRecord())
{
}

// A copy gets a record of its own; Link and Ping are copied as they are (and
// remapped by Instantiate).
FuzzComponent::FuzzComponent(const FuzzComponent& other)
    : engine::Component(other), Link(other.Link), Ping(other.Ping), Property(other.Property),
      m_World(other.m_World), m_Mask(other.m_Mask), m_Order(other.m_Order),
      m_Record(other.m_World->NewRecord())
{
}

FuzzComponent::~FuzzComponent()
{
    Record& rec = Rec();
    // A component that never woke, for instance on a template, is owed no OnDestroy; one that woke
    // is owed exactly one.
    if (rec.Awakes == 1 && rec.Destroys != 1)
    {
        World::Fail("a component that woke was freed without OnDestroy");
    }
    rec.Freed = true;
    // CheckInstantiated dereferences LastPinged, so it must not be left pointing at freed memory.
    if (m_World->LastPinged == this)
    {
        m_World->LastPinged = nullptr;
    }
}

Record& FuzzComponent::Rec() const
{
    return m_World->RecordAt(m_Record);
}

// Checks shared by the life-cycle callbacks. The argument is the whole failure message for the
// template case, not just a callback name.
void FuzzComponent::Enter(const char* callback) const
{
    if (m_World->IsTemplate(GetGameObject()))
    {
        World::Fail(callback); // templates never wake or update
    }
    // OnDestroy raises the count only after this test, so a second OnDestroy is caught here too.
    if (Rec().Destroys != 0)
    {
        World::Fail("a life-cycle callback ran after OnDestroy");
    }
}

void FuzzComponent::RunOps(unsigned bit)
{
    if ((m_Mask & (1u << bit)) != 0)
    {
        m_World->RunSome(this);
    }
}

void FuzzComponent::Awake()
{
    Enter("Awake ran on a template");
    if (++Rec().Awakes != 1)
    {
        World::Fail("Awake ran twice");
    }
    RunOps(AwakeBit);
}

void FuzzComponent::OnEnable()
{
    Enter("OnEnable ran on a template");
    Record& rec = Rec();
    if (rec.Live || rec.Awakes != 1)
    {
        World::Fail("OnEnable ran on a live component or before Awake");
    }
    // The record is brought up to date before any operations run, because one of them may disable
    // this very component and OnDisable insists on Live being true.
    rec.Live = true;
    ++rec.Enables;
    RunOps(EnableBit);
}

void FuzzComponent::Start()
{
    Enter("Start ran on a template");
    Record& rec = Rec();
    // The increment comes first in the condition, so the start is counted whichever half fails.
    if (++rec.Starts != 1 || !rec.Live)
    {
        World::Fail("Start ran twice or on a component that is not live");
    }
    RunOps(StartBit);
}

void FuzzComponent::Update()
{
    Enter("Update ran on a template");
    Record& rec = Rec();
    if (!rec.Live || rec.Starts != 1)
    {
        World::Fail("Update ran on a component that is not live or not started");
    }
    // CheckAfterFrame compares this number with the current frame to find live components that
    // were passed over.
    rec.LastUpdateFrame = m_World->GetEngine().GetTime().FrameCount();
    RunOps(UpdateBit);
}

void FuzzComponent::OnDisable()
{
    Enter("OnDisable ran on a template");
    Record& rec = Rec();
    if (!rec.Live)
    {
        World::Fail("OnDisable ran on a component that is not live");
    }
    rec.Live = false;
    ++rec.Disables;
    RunOps(DisableBit);
}

void FuzzComponent::OnDestroy()
{
    Enter("OnDestroy ran on a template");
    Record& rec = Rec();
    // Live must already be false, which means OnDisable has to come before OnDestroy for an
    // enabled component.
    if (rec.Live || rec.Awakes != 1)
    {
        World::Fail("OnDestroy ran on a live component or one that never woke");
    }
    ++rec.Destroys;
    RunOps(DestroyBit);
}

void FuzzComponent::OnPing()
{
    m_World->LastPinged = this;
}

void FuzzComponent::OnSignal(int /*value*/)
{
    // Only a freed component is an error here; a disabled one may still receive the signal.
    if (Rec().Freed)
    {
        World::Fail("an event handler ran on a freed component");
    }
    RunOps(SignalBit);
}

// Runs either as a routine of its own or awaited from inside another component's script routine.
engine::Routine FuzzComponent::Member()
{
    for (int step = 0; step < 6; ++step)
    {
        // Runs only while this component lives (its routines end with it).
        if (Rec().Destroys != 0 || Rec().Freed)
        {
            World::Fail("a member routine ran after its component was destroyed");
        }
        RunOps(MemberBit);
        if (m_World->Bit())
        {
            co_await engine::WaitForNextFrame{};
        }
        else
        {
            co_await engine::WaitForSeconds(m_World->PickSeconds());
        }
    }
}

} // namespace fuzzops
