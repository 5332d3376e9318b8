#pragma once
// The kinds of tween, and what the manager needs to know of each. Every
// property is a switch over all kinds, so a kind added without saying what it
// is fails to build (-Wswitch) instead of falling into the wrong group.

namespace engine
{

enum class TweenKind : unsigned char
{
    Move,          // world position
    MoveX,         // world position along x only
    LocalMove,     // local position
    Path,          // world position through points at constant speed
    Rotate,        // world rotation, the shortest way
    LocalRotate,   // local rotation, the shortest way
    Scale,         // local scale
    ShakePosition, // local position around its start
    ShakeRotation, // local rotation around its start (degrees)
    Property,      // a 3-vector property reached through a getter and a setter
    ShakeProperty, // the same, shaken around its start
    Float,         // a float handed to a per-step callback
    Delay,         // nothing but time: a delayed call
};

// Whether the kind's target is a GameObject whose transform it moves (else any
// Object, or none).
constexpr bool TargetsTransform(TweenKind kind)
{
    switch (kind)
    {
    case TweenKind::Move:
    case TweenKind::MoveX:
    case TweenKind::LocalMove:
    case TweenKind::Path:
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    case TweenKind::Scale:
    case TweenKind::ShakePosition:
    case TweenKind::ShakeRotation:
        return true;
    case TweenKind::Property:
    case TweenKind::ShakeProperty:
    case TweenKind::Float:
    case TweenKind::Delay:
        return false;
    }
    return false;
}

// Whether the kind shakes around its start: it holds a centre and a strength,
// not two ends, so a yoyo loop only restarts it.
constexpr bool IsShake(TweenKind kind)
{
    switch (kind)
    {
    case TweenKind::ShakePosition:
    case TweenKind::ShakeRotation:
    case TweenKind::ShakeProperty:
        return true;
    case TweenKind::Move:
    case TweenKind::MoveX:
    case TweenKind::LocalMove:
    case TweenKind::Path:
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
    case TweenKind::Scale:
    case TweenKind::Property:
    case TweenKind::Float:
    case TweenKind::Delay:
        return false;
    }
    return false;
}

} // namespace engine
