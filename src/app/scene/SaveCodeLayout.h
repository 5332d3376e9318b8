#pragma once
// The save code's panel (game::SaveCodePanel), a full-screen layer of its own
// (sort order 70: above the exit dialog, under the letterbox bars): the
// code with Copy and its "Copied", the import field with Paste and Import,
// the line that says why a code was refused, and the question before an
// import replaces the progress. The settings menu's "Save code" row opens it.

#include "app/scene/UiKit.h"

namespace engine
{
class Scene;
}
namespace engine::ui
{
class Button;
}
namespace game
{
class SaveCodePanel;
class Settings;
} // namespace game

namespace app
{

inline constexpr int SaveCodeSortOrder = 70;

game::SaveCodePanel& AddSaveCodePanel(engine::Scene& scene, const UiKit& kit, const engine::Sprite& fill,
                                      game::Settings& settings, engine::ui::Button& openButton);

} // namespace app
