#include "game/analytics/SocialSdkManager.h"

#include "game/core/Platform.h"

namespace game
{

void SocialSdkManager::OnAwake()
{
    Activate();
}

void SocialSdkManager::OnApplicationPause(bool paused)
{
    if (!paused)
    {
        Activate();
    }
}

void SocialSdkManager::Activate()
{
    platform::ISocialSdk* sdk = Platform().SocialSdk;
    if (sdk == nullptr)
    {
        return;
    }
    if (sdk->IsInitialized())
    {
        sdk->LogAppActivation();
        return;
    }
    // The platform outlives every scene, so the callback may hold it.
    sdk->Initialize([sdk] { sdk->LogAppActivation(); });
}

} // namespace game
