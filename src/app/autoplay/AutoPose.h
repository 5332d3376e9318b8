#pragma once
// AutoPose: a screen the auto-player stops on, so that the last frame of a
// run shows it (the README's pictures). The auto-player plays as usual until
// the pose can be taken, takes it, then taps nothing more:
//   level     once the first win is collected and the second level runs,
//             that level, with nothing more bought or taken;
//   win       the first win screen, left uncollected;
//   map       like level, then the world map, opened with the HUD's map button;
//   settings  like level, then the settings menu, opened with its gear.
// The game itself goes on under the screen.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string_view>

namespace game
{
class MapPanel;
class MapScreen;
class Settings;
class WinScreen;
} // namespace game

namespace app
{

enum class AutoPose
{
    None,
    Level,
    Win,
    Map,
    Settings,
};

// "level", "win", "map" or "settings"; nothing for any other name.
std::optional<AutoPose> ParseAutoPose(std::string_view name);
inline constexpr const char* AutoPoseNames = "level, win, map, settings";

// Takes the pose on the run's AutoTapper (on its object).
class AutoPoser : public engine::Component
{
public:
    struct Screens
    {
        game::WinScreen* Win = nullptr;
        game::MapPanel* MapButton = nullptr;
        game::MapScreen* Map = nullptr;
        game::Settings* Settings = nullptr;
    };
    void SetPose(AutoPose pose, const Screens& screens);

    AutoPose Pose() const { return m_Pose; }
    // True once the pose is taken (the tapper holds).
    bool Posed() const { return m_Posed; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnLevelStarted() { ++m_LevelsStarted; }

    AutoPose m_Pose = AutoPose::None;
    engine::Ref<game::WinScreen> m_Win;
    engine::Ref<game::MapPanel> m_MapButton;
    engine::Ref<game::MapScreen> m_Map;
    engine::Ref<game::Settings> m_Settings;
    int m_LevelsStarted = 0;
    bool m_Posed = false;
};

} // namespace app
