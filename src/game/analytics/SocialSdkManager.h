#pragma once
// SocialSdkManager: starts the social network's SDK and reports an app
// activation at creation and on every return to the foreground (pausing
// reports nothing).

#include "game/core/Singleton.h"

namespace game
{

class SocialSdkManager : public Singleton<SocialSdkManager>
{
protected:
    void OnAwake() override;
    void OnApplicationPause(bool paused) override;

private:
    // Logs the activation, starting the SDK first when it is not yet running.
    static void Activate();
};

} // namespace game
