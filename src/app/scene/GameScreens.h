#pragma once
// The main scene's full-screen layers, each on a canvas of its own above the
// HUD:
// - the splash: covers the screen and catches every tap while a world scene
//   is swapped; the scene loader sits on it and shows and hides it;
// - the offline-income panel: inactive until AFKIncome offers the money,
//   with the amount, a plain collect button and a triple-collect button.

#include "app/scene/UiKit.h"

namespace engine
{
class Scene;
}
namespace game
{
class AFKIncomeUI;
}

namespace app
{

inline constexpr int OfflineIncomeSortOrder = 50;
inline constexpr int SplashSortOrder = 100;

// The splash with its UI group and the SceneLoader.
void AddSplash(engine::Scene& scene, const UiKit& kit);
// The panel, inactive; the caller sets its coin counter (SetCoinsPanel).
game::AFKIncomeUI& AddOfflineIncomePanel(engine::Scene& scene, const UiKit& kit);

} // namespace app
