/*
 * Brings the game to a chosen screen and freezes the auto-player there. Start counts level starts
 * through the game controller's event; Update waits each frame until the pose's conditions hold,
 * tapping the map or settings button if the screen is not open yet, then holds the tapper. Once
 * posed, it does nothing more.
 */
#include "app/autoplay/AutoPose.h"

#include "app/autoplay/AutoTapper.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneLoader.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MapScreen.h"
#include "game/ui/Settings.h"
#include "game/ui/WinScreen.h"

namespace app
{

// Matches whole names in lower case, so "Win" gives nothing, and None cannot be asked for by name.
std::optional<AutoPose> ParseAutoPose(std::string_view name)
{
    if (name == "level")
    {
        return AutoPose::Level;
    }
    if (name == "win")
    {
        return AutoPose::Win;
    }
    if (name == "map")
    {
        return AutoPose::Map;
    }
    if (name == "settings")
    {
        return AutoPose::Settings;
    }
    return std::nullopt;
}

void AutoPoser::SetPose(AutoPose pose, const Screens& screens)
{
    m_Pose = pose;
    m_Win = screens.Win;
    m_MapButton = screens.MapButton;
    m_Map = screens.Map;
    m_Settings = screens.Settings;
}

void AutoPoser::Start()
{
    if (game::GameController* controller = game::GameController::Instance())
    {
        controller->LevelStarted.Subscribe(this, &AutoPoser::OnLevelStarted);
    }
}

void AutoPoser::Update()
{
    if (m_Posed || m_Pose == AutoPose::None)
    {
        return;
    }
    AutoTapper* tapper = GetComponent<AutoTapper>();
    if (tapper == nullptr)
    {
        return;
    }
    const auto hold = [&]
    {
        m_Posed = true;
        tapper->Hold();
    };
    // Handled before the level count is tested, because the first win comes while only one level
    // has started.
    if (m_Pose == AutoPose::Win)
    {
        if (m_Win && m_Win->Shown())
        {
            hold();
        }
        return;
    }
    // The other poses wait for the second level, so the HUD shows some play.
    const game::SceneLoader* loader = game::SceneLoader::Instance();
    // After one level start the count is 1 and this returns; at 2 it still waits for the splash
    // and win screen to go.
    if (m_LevelsStarted < 2 || (loader != nullptr && loader->SplashShown()) || (m_Win && m_Win->Shown()))
    {
        return;
    }
    if (m_Pose == AutoPose::Level)
    {
        hold();
    }
    else if (m_Pose == AutoPose::Map && m_Map && m_MapButton)
    {
        if (m_Map->GetGameObject().ActiveInHierarchy() && !m_Map->InTransit())
        {
            // A map in transit gets neither a hold nor a tap, so the picture never catches it
            // halfway and its button is not pressed again while it moves.
            hold();
        }
        else if (!m_Map->InTransit())
        {
            tapper->Tap(m_MapButton->GetComponent<engine::ui::Button>());
        }
    }
    else if (m_Pose == AutoPose::Settings && m_Settings)
    {
        if (m_Settings->Shown())
        {
            hold();
        }
        else
        {
            tapper->Tap(m_Settings->SettingsButton());
        }
    }
}

} // namespace app
