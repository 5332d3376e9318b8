/*
 * Extends the crew's world with the squad panel and the VIP, wires their references by hand and
 * keeps pointers to the parts that tests look at. The constructor fills the upgrade tables first,
 * then builds the squad, the coin counter and the VIP, in that order because the VIP is handed the
 * counter's panel. Tests derive from the fixture, add the scheduler if they need it, and act
 * through Tap and the controllers.
 */
#pragma once
// The crew's small main scene with every bonus: the double-speed and
// double-profit panels (from the crew's scene), the squad panel with two squad
// templates, an exit, its own spawn point and effects, the VIP character with
// its bag, button and countdown, and the HUD coin counter. The scheduler is
// added only by tests that want it (AddScheduler, before the level starts).
// The tables here reach Workers level 30.

#include "../crew/CrewTestWorld.h"
#include "../economy/EconomyFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/bonuses/BonusKing.h"
#include "game/bonuses/SquadBonusController.h"
#include "game/bonuses/VIPBonusController.h"

namespace bonustest
{

// Places that the scene below is built with, named here so that tests can compare positions with
// them.
inline const glm::vec3 ExitPosition{6.0f, 0.0f, -4.0f};
inline const glm::vec3 SquadSpawnPosition{3.0f, 0.0f, -5.0f};
inline const glm::vec3 VIPStart{-5.0f, 0.0f, -7.0f};
inline const glm::vec3 VIPBagPosition{0.0f, 0.6f, 0.3f};

class BonusWorld : public crewtest::CrewWorld
{
protected:
    BonusWorld()
    {
        // W0 and W1 get thirty equal Workers steps, while W2 keeps what the crew's tables give it.
        // SetData then hands all three over in world order.
        game::WorldUpgradeData w0 = crewtest::Tables("W0");
        game::WorldUpgradeData w1 = crewtest::Tables("W1");
        w0.WorkersLevels.assign(30, game::UpgradeStep{10});
        w1.WorkersLevels.assign(30, game::UpgradeStep{10});
        Upgrades->SetData(game::UpgradeData({w0, w1, crewtest::Tables("W2")}));

        AddSquad();
        // Must come before AddVIP, which passes CoinsHud.Panel on to the VIP.
        CoinsHud = economy_test::BuildCoinsPanel(*Main);
        AddVIP();
    }

    // King stays null in tests that do not call this.
    void AddScheduler() { King = &Main->CreateGameObject("BonusKing").AddComponent<game::BonusKing>(); }

    // A tap on a panel's or the VIP's button.
    template <class Panel>
    static void Tap(Panel& panel)
    {
        // Goes straight to the button's click event, so neither the pointer nor the button's place
        // on the screen matters.
        panel.Button()->OnClick.Raise();
    }

    // Game time now, in seconds.
    double Now() { return Engine.GetTime().GameTime(); }

    game::SquadBonusController* Squad = nullptr;
    engine::ui::Image* SquadFill = nullptr;
    engine::ui::Text* SquadText = nullptr;
    engine::ParticleSystem* SquadMoneyFX = nullptr;
    engine::ParticleSystem* SquadSpawnFX = nullptr;
    // In the order in which SetPrefabs receives them: green, then white.
    std::vector<game::SquadBonusDemontajnik*> SquadTemplates;

    game::VIPBonusController* VIP = nullptr;
    engine::GameObject* Bag = nullptr;
    engine::ui::Image* VIPFill = nullptr;
    engine::GameObject* VIPFillBack = nullptr;
    engine::ParticleSystem* VIPMoneyFX = nullptr;
    economy_test::CoinsPanelWidgets CoinsHud;

    game::BonusKing* King = nullptr;

private:
    // Truck and Gate are looked up by name among Main's roots; the base class has been constructed
    // by then.
    void AddSquad()
    {
        engine::GameObject& exit = Main->CreateGameObject("Exit");
        exit.GetTransform().SetPosition(ExitPosition);
        engine::GameObject& spawn = Main->CreateGameObject("SquadSpawn");
        spawn.GetTransform().SetPosition(SquadSpawnPosition);
        SquadMoneyFX = &crewtest::AddEffect(*Main, "SquadMoneyFX");
        SquadSpawnFX = &crewtest::AddEffect(*Main, "SquadSpawnFX");

        for (const char* name : {"SquadGreen", "SquadWhite"})
        {
            game::WorkerTemplateSettings look;
            look.Name = name;
            // Templates are built in the engine's template scene and not in Main, so they do not
            // stand in the level as workers themselves.
            SquadTemplates.push_back(&game::BuildWorkerTemplate<game::SquadBonusDemontajnik>(
                Engine.Scenes().TemplateScene(), look));
        }

        Squad = &crewtest::AddBonusPanel<game::SquadBonusController>(*Main, "Squad");
        engine::GameObject& panel = Squad->GetGameObject();
        SquadFill = &panel.CreateChild("Fill").AddComponent<engine::ui::Image>();
        SquadText = &panel.CreateChild("Size").AddComponent<engine::ui::Text>();
        Squad->SetFill(SquadFill);
        Squad->SetSquadSizeText(SquadText);
        Squad->SetExit(&exit);
        Squad->SetPrefabs({SquadTemplates[0], SquadTemplates[1]});
        Squad->SetTruck(Main->FindRoot("Truck"));
        Squad->SetGate(Main->FindRoot("Gate"));
        Squad->SetSpawnPosition(&spawn);
        Squad->SetMoneyGatheringFX(SquadMoneyFX);
        Squad->SetSpawnFX(SquadSpawnFX);
    }

    // Unlike the squad's workers, the VIP is built directly in Main: this is the character itself
    // and not a template for copies. Its bag, countdown and button are children of its root and
    // move along with it.
    void AddVIP()
    {
        game::WorkerTemplateSettings look;
        look.Name = "VIP";
        const game::WorkerParts parts = game::BuildWorkerParts(*Main, look);
        parts.Root.GetTransform().SetPosition(VIPStart);
        Bag = &parts.Root.CreateChild("Bag");
        // Relative to the VIP's root. With the root at VIPStart, unrotated and unscaled, the bag
        // is at (-5, 0.6, -6.7).
        Bag->GetTransform().SetLocalPosition(VIPBagPosition);
        engine::GameObject& fillBack = parts.Root.CreateChild("FillBack");
        VIPFillBack = &fillBack;
        // The countdown starts hidden. Its fill is a child of this object, so switching the back
        // on or off covers both.
        fillBack.SetActive(false);
        VIPFill = &fillBack.CreateChild("Fill").AddComponent<engine::ui::Image>();
        engine::GameObject& button = parts.Root.CreateChild("Button");
        button.AddComponent<engine::ui::RectTransform>();
        VIPMoneyFX = &crewtest::AddEffect(*Main, "VIPMoneyFX");
        VIPMoneyFX->Bursts = {{0.0f, 10}};

        // Sits on the character's own root, next to the parts it is given below.
        VIP = &parts.Root.AddComponent<game::VIPBonusController>();
        VIP->SetAnimator(&parts.Animator);
        VIP->SetBag(Bag);
        VIP->SetTruck(Main->FindRoot("Truck"));
        VIP->SetMoneyGatheringFX(VIPMoneyFX);
        VIP->SetFill(VIPFill);
        VIP->SetFillBack(&fillBack);
        VIP->SetButton(&button.AddComponent<engine::ui::Button>());
        VIP->SetCoinsPanel(CoinsHud.Panel);
    }
};

} // namespace bonustest
