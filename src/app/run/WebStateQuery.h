#pragma once
// What the page can read of the running game, as one JSON object, for the
// browser test and for anyone debugging the page in the console: the
// game time and frame count, the balance and its latest changes (each change's new balance, counted from
// the start), the level number, the three upgrade buttons (price, level,
// and their rectangle in CSS pixels of the canvas) and this frame's pointer
// state (touch count, each touch's position in drawable pixels and phase),
// whether the exit dialog is up, the offline income on offer (0: none), and
// the save code's panel (shown, asking, its message line, never a code) with
// the rectangles of the taps that reach it.
// It only reads the game.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace engine
{
class Engine;
class Input;
} // namespace engine
namespace game
{
class CoinsSystem;
}

namespace app
{

class WebStateQuery
{
public:
    static constexpr std::size_t KeptChanges = 64;

    // Once a frame: follows the balance service, which the game makes when its scene is built.
    void Follow();
    std::string Json(engine::Engine& engine, const engine::Input& input, double pixelRatio) const;

private:
    void OnCoinsChanged(std::uint64_t balance);

    game::CoinsSystem* m_Coins = nullptr;
    std::deque<std::uint64_t> m_Changes; // the latest new balances, oldest first
    std::uint64_t m_ChangeCount = 0;
};

} // namespace app
