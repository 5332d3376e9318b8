/*
 * Decides when to ask for a rating and records the answer in one number, m_Status. CanShow only
 * reads it; the buttons and the back key end in Close, which sets it, raises Rated and hides the
 * prompt. Clearing progress hides the prompt without passing through Close, so no answer is
 * recorded.
 */
#include "game/ui/RateUsScreen.h"

#include "engine/object/GameObject.h"
#include "game/core/Platform.h"
#include "game/device/MappingController.h"
#include "game/flow/LevelsSystem.h"
#include "game/persistence/SaveSystem.h"
#include "platform/common/Ticks.h"

namespace game
{

void RateUsScreen::Start()
{
    if (m_Close)
    {
        m_Close->OnClick.Subscribe(this, &RateUsScreen::CloseNotRated);
    }
    if (m_NotVery)
    {
        m_NotVery->OnClick.Subscribe(this, &RateUsScreen::CloseNotRated);
    }
    if (m_Excellent)
    {
        m_Excellent->OnClick.Subscribe(this, &RateUsScreen::OpenStore);
    }
    if (SaveSystem* save = SaveSystem::Instance())
    {
        save->ClearingProgress.Subscribe(this, &RateUsScreen::OnClearingProgress);
    }
    GetGameObject().SetActive(false);
}

bool RateUsScreen::CanShow() const
{
    if (m_Status == 0)
    {
        return false;
    }
    if (m_Status == -1)
    {
        LevelsSystem* levels = LevelsSystem::Instance();
        // The test is for equality: a player already on level 6 with no answer recorded is not
        // asked.
        return levels != nullptr && levels->TotalLevelNumber() == FirstPromptLevel;
    }
    return LocalNowTicks() > m_Status;
}

void RateUsScreen::OnClearingProgress()
{
    ReleaseBack(engine::Action::Bind(this, &RateUsScreen::CloseNotRated));
    GetGameObject().SetActive(false); // no answer: the cleared game never asked
}

void RateUsScreen::Show()
{
    GetGameObject().SetActive(true);
    ClaimBack(engine::Action::Bind(this, &RateUsScreen::CloseNotRated)); // back: "Not very", a postponement
}

void RateUsScreen::Close(bool excellent)
{
    // Set before Rated is raised, so a listener that reads Status sees the new answer.
    m_Status = excellent ? 0 : LocalNowTicks() + PostponeDays * platform::TicksPerDay;
    Rated.Raise(excellent);
    ReleaseBack(engine::Action::Bind(this, &RateUsScreen::CloseNotRated));
    GetGameObject().SetActive(false);
}

void RateUsScreen::OpenStore()
{
    // The answer is recorded before the app is left for the store, and also when there is no App
    // to open it.
    Close(true);
    if (platform::IApp* app = Platform().App)
    {
        app->OpenUri(StoreUri);
    }
}

} // namespace game
