#pragma once
// DrawPlace: where a UI object is drawn among the loaded scenes' canvases,
// to tell which of two objects shows over the other without building the
// draw list (a game's back key answers for the screen on top).
//
// The order is the draw list's and the taps' (EventSystem::CollectCanvases,
// UiDrawList): world canvases below screen canvases, then by SortOrder, then
// in hierarchy order (scenes as loaded, then roots, then children); within a
// canvas, parents before their children and earlier siblings first. A later
// place is drawn over an earlier one.

#include "engine/object/GameObject.h"

#include <cstddef>
#include <optional>
#include <tuple>
#include <vector>

namespace engine::ui
{

class Canvas;

struct DrawPlace
{
    int Layer = 0; // 0 world canvases, 1 screen canvases
    int SortOrder = 0;
    // The object's index among the loaded scenes, its root's among the
    // scene's roots, then each child's among its siblings.
    std::vector<std::size_t> Path;

    // Lexicographic, by hand: the browser build's library has no ordering
    // operator for vectors.
    friend bool operator<(const DrawPlace& a, const DrawPlace& b)
    {
        return std::tie(a.Layer, a.SortOrder, a.Path) < std::tie(b.Layer, b.SortOrder, b.Path);
    }
    friend bool operator>(const DrawPlace& a, const DrawPlace& b) { return b < a; }
    friend bool operator<=(const DrawPlace& a, const DrawPlace& b) { return !(b < a); }
    friend bool operator>=(const DrawPlace& a, const DrawPlace& b) { return !(a < b); }
    friend bool operator==(const DrawPlace&, const DrawPlace&) = default;
};

// The canvases' order: true when `a` is drawn below `b` by mode and SortOrder
// (equal ones keep their hierarchy order).
bool DrawnBelow(const Canvas& a, const Canvas& b);

// The object's place, or none when it is not drawn: inactive, on no active
// and enabled root canvas, or in no loaded scene.
std::optional<DrawPlace> DrawPlaceOf(const GameObject& object);

} // namespace engine::ui
