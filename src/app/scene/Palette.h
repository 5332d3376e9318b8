#pragma once
// The game's colours, one place for the scene's assembly: the screens, the
// HUD, the bonus panels, the VIP and the props (RGBA, linear 0..1).

#include <glm/vec4.hpp>

namespace app::palette
{

// Screens and HUD.
inline constexpr glm::vec4 Paper{0.98f, 0.95f, 0.88f, 1.0f};
inline constexpr glm::vec4 Ink{0.22f, 0.18f, 0.15f, 1.0f};
inline constexpr glm::vec4 Dim{0.0f, 0.0f, 0.0f, 0.6f}; // behind a screen
inline constexpr glm::vec4 Gold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 Blue{0.30f, 0.55f, 0.85f, 1.0f};
inline constexpr glm::vec4 Green{0.35f, 0.75f, 0.30f, 1.0f};
inline constexpr glm::vec4 Grey{0.55f, 0.55f, 0.58f, 1.0f};
inline constexpr glm::vec4 Red{0.85f, 0.30f, 0.25f, 1.0f};
inline constexpr glm::vec4 Brick{0.86f, 0.42f, 0.22f, 1.0f};
inline constexpr glm::vec4 SplashColor{0.16f, 0.13f, 0.11f, 1.0f};
inline constexpr glm::vec4 BarColor{0.10f, 0.12f, 0.18f, 0.80f}; // the HUD's bars
inline constexpr glm::vec4 MapBlue{0.25f, 0.52f, 0.80f, 1.0f};
inline constexpr glm::vec4 MapSea{0.16f, 0.30f, 0.45f, 1.0f};
inline constexpr glm::vec4 Night{0.05f, 0.06f, 0.08f, 1.0f};

// Bonus panels and the VIP.
inline constexpr glm::vec4 SpeedColor{0.18f, 0.50f, 0.92f, 0.95f};
inline constexpr glm::vec4 ProfitColor{0.18f, 0.66f, 0.30f, 0.95f};
inline constexpr glm::vec4 SquadColor{0.93f, 0.50f, 0.12f, 0.95f};
inline constexpr glm::vec4 BarBack{0.0f, 0.0f, 0.0f, 0.35f};
inline constexpr glm::vec4 SackColor{0.55f, 0.72f, 0.35f, 1.0f};

// Props.
inline constexpr glm::vec4 TruckPaint{0.95f, 0.72f, 0.15f, 1.0f};
inline constexpr glm::vec4 Steel{0.55f, 0.56f, 0.60f, 1.0f};
inline constexpr glm::vec4 Rubber{0.15f, 0.15f, 0.17f, 1.0f};
inline constexpr glm::vec4 Glass{0.55f, 0.75f, 0.90f, 1.0f};
inline constexpr glm::vec4 GatePaint{0.22f, 0.36f, 0.62f, 1.0f}; // steel blue: no colour of a building
inline constexpr glm::vec4 Stripe{0.96f, 0.96f, 0.94f, 1.0f};
inline constexpr glm::vec4 Lamp{1.0f, 0.96f, 0.75f, 1.0f};

} // namespace app::palette
