/*
 * Gathers the game's state into one JSON string for a reader outside the game. Json asks the
 * game's singletons and walks the loaded scenes afresh on each call; only the balance history is
 * kept between calls. That history is filled by OnCoinsChanged, which hears of changes only after
 * Follow has subscribed it, so Follow has to run before the first change that should count.
 * Rectangles all go through AddRect. A system or panel that does not exist leaves its key out or
 * gives an empty or zero value, so the string can be asked for before the scene is built.
 */
#include "app/run/WebStateQuery.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/AFKIncomeUI.h"
#include "game/economy/CoinsSystem.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/LevelsSystem.h"
#include "game/ui/ExitScreen.h"
#include "game/ui/SaveCodePanel.h"
#include "game/ui/UpgradeButton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace app
{

namespace
{

// An object's rectangle in CSS pixels of the canvas (screen canvases:
// drawable pixels, top-left origin, y down), as x, y, w, h.
void AddRect(nlohmann::json& entry, const engine::GameObject& object, double pixelRatio)
{
    const engine::ui::RectTransform* rect = object.GetComponent<engine::ui::RectTransform>();
    // An object without a RectTransform adds no keys: the entry stays as the caller made it, which
    // is null for a fresh json value.
    if (rect == nullptr)
    {
        return;
    }
    const auto corners = rect->ScreenCorners();
    glm::vec2 low = corners[0];
    glm::vec2 high = corners[0];
    // Taking the minimum and maximum over the corners makes the result independent of their order,
    // so a rotated or mirrored rectangle still gives its bounding box with a width and height of
    // at least 0.
    for (const glm::vec2& corner : corners)
    {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // With a pixelRatio of 3, corners from x 300 to 600 give x 100 and w 100. The ratio has to be
    // above 0.
    entry["x"] = low.x / pixelRatio;
    entry["y"] = low.y / pixelRatio;
    entry["w"] = (high.x - low.x) / pixelRatio;
    entry["h"] = (high.y - low.y) / pixelRatio;
}

const char* PhaseName(engine::TouchPhase phase)
{
    switch (phase)
    {
    case engine::TouchPhase::Began:
        return "Began";
    case engine::TouchPhase::Moved:
        return "Moved";
    case engine::TouchPhase::Stationary:
        return "Stationary";
    case engine::TouchPhase::Ended:
        return "Ended";
    // Leaves the switch for the return below, so a value outside the enum also gets a string.
    case engine::TouchPhase::Canceled:
        break;
    }
    return "Canceled";
}

nlohmann::json UpgradeJson(game::UpgradeButton& button, double pixelRatio)
{
    // Dereferenced without a test: Json calls this function only after it has found an Instance.
    game::UpgradeSystem& upgrades = *game::UpgradeSystem::Instance();
    nlohmann::json entry;
    // Each case assigns a whole new object to the entry, so the rectangle and the shown flag have
    // to be added after the switch or they would be lost. A type without a case would give an
    // entry with no name, price or level.
    switch (button.GetType())
    {
    case game::UpgradeButton::Type::Speed:
        entry = {{"name", "Speed"},
                 {"price", upgrades.SpeedPrice()},
                 {"level", upgrades.SpeedLevel()},
                 {"max", upgrades.SpeedMax()}};
        break;
    case game::UpgradeButton::Type::Workers:
        entry = {{"name", "Workers"},
                 {"price", upgrades.WorkersPrice()},
                 {"level", upgrades.WorkersLevel()},
                 {"max", upgrades.WorkersMax()}};
        break;
    case game::UpgradeButton::Type::Strength:
        entry = {{"name", "Strength"},
                 {"price", upgrades.StrengthPrice()},
                 {"level", upgrades.StrengthLevel()},
                 {"max", upgrades.StrengthMax()}};
        break;
    }
    AddRect(entry, button.GetGameObject(), pixelRatio);
    entry["shown"] = button.GetGameObject().ActiveInHierarchy();
    return entry;
}

// The save code's panel and the taps that reach it (the gear, the menu's
// row, the panel's buttons), for the browser test of moving a save.
nlohmann::json SaveCodeJson(engine::Engine& engine, double pixelRatio)
{
    // Starts as an empty object, so the early return below gives {} and not null.
    nlohmann::json entry = nlohmann::json::object();
    const engine::Scene* main = nullptr;
    // The scene is recognised by its SaveCodePanel root, not by a scene name. If several loaded
    // scenes had one, the last one visited would be used.
    engine.Scenes().ForEachLoaded(
        [&](const engine::Scene& scene)
        {
            if (scene.FindRoot("SaveCodePanel") != nullptr)
            {
                main = &scene;
            }
        });
    engine::GameObject* layer = main != nullptr ? main->FindRoot("SaveCodePanel") : nullptr;
    const game::SaveCodePanel* panel =
        layer != nullptr ? layer->GetComponent<game::SaveCodePanel>() : nullptr;
    engine::GameObject* top = main != nullptr ? main->FindRoot("HudTop") : nullptr;
    // Both roots are needed, since the taps are spread over them: the gear and the row hang under
    // HudTop, the other buttons under the panel's own layer. With either missing the answer stays
    // {}.
    if (panel == nullptr || top == nullptr)
    {
        return entry;
    }
    entry["shown"] = panel->Shown();
    entry["asking"] = panel->Asking();
    // No object at this path means no message key. An object that is there must carry a Text,
    // since the component is used without a test.
    if (const engine::Transform* message = layer->GetTransform().Find("Content/Panel/Message"))
    {
        entry["message"] = message->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    }
    nlohmann::json buttons = nlohmann::json::object();
    // A path that is not found adds no key, so a reader has to check that a button's name is
    // present before using its rectangle. Renaming an object in one of these paths drops its
    // button from the answer without an error.
    const auto add = [&](const char* name, engine::GameObject& root, const char* path)
    {
        if (engine::Transform* found = root.GetTransform().Find(path))
        {
            nlohmann::json rect;
            AddRect(rect, found->GetGameObject(), pixelRatio);
            buttons[name] = rect;
        }
    };
    add("gear", *top, "Column/Settings/Gear");
    add("row", *top, "Column/Settings/Menu/SaveCode");
    add("close", *layer, "Content/Panel/Close");
    add("copy", *layer, "Content/Panel/Copy");
    add("paste", *layer, "Content/Panel/Paste");
    add("import", *layer, "Content/Panel/Import");
    add("yes", *layer, "Content/Panel/Confirm/Box/Yes");
    entry["buttons"] = buttons;
    return entry;
}

} // namespace

void WebStateQuery::Follow()
{
    // Comparing the pointer with the remembered one makes the call cheap enough for each frame and
    // subscribes once per change of service. When the service goes away the null is remembered
    // too, so the next one is subscribed to. The kept changes and their count carry on across such
    // a switch.
    game::CoinsSystem* coins = game::CoinsSystem::Instance();
    if (coins != m_Coins)
    {
        m_Coins = coins;
        if (coins != nullptr)
        {
            coins->CoinsCountChanged.Subscribe(this, &WebStateQuery::OnCoinsChanged);
        }
    }
}

void WebStateQuery::OnCoinsChanged(std::uint64_t balance)
{
    // Adding first and then dropping the oldest keeps at most KeptChanges entries, while the count
    // goes on: after 70 changes the deque holds the 7th to the 70th and the count is 70.
    m_Changes.push_back(balance);
    if (m_Changes.size() > KeptChanges)
    {
        m_Changes.pop_front();
    }
    ++m_ChangeCount;
}

std::string WebStateQuery::Json(engine::Engine& engine, const engine::Input& input, double pixelRatio) const
{
    nlohmann::json state;
    state["pixelRatio"] = pixelRatio;
    state["gameTime"] = engine.GetTime().GameTime();
    state["frames"] = engine.GetTime().FrameCount();
    if (const game::CoinsSystem* coins = game::CoinsSystem::Instance())
    {
        state["balance"] = coins->Coins();
    }
    // The count tells a reader how much of the list is new: one that last saw 10 and now sees 13
    // takes the last three entries. If the count grew by more than KeptChanges, the older ones in
    // between are gone.
    state["balanceChanges"] = {{"count", m_ChangeCount}, {"latest", m_Changes}};
    if (game::LevelsSystem* levels = game::LevelsSystem::Instance())
    {
        state["level"] = levels->TotalLevelNumber();
    }
    // Collected over the roots of the loaded scenes, and used further down only if there is an
    // UpgradeSystem to ask for prices.
    std::vector<game::UpgradeButton*> buttons;
    engine.Scenes().ForEachLoaded(
        [&](const engine::Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                root->GetComponentsInChildren(buttons);
            }
        });
    // Asked for with the extra true, unlike the upgrade buttons; whether one of these is up is
    // decided below, by Shown and ActiveSelf.
    std::vector<game::ExitScreen*> exits;
    std::vector<game::AFKIncomeUI*> offers;
    engine.Scenes().ForEachLoaded(
        [&](const engine::Scene& scene)
        {
            for (const auto& root : scene.Roots())
            {
                root->GetComponentsInChildren(exits, true);
                root->GetComponentsInChildren(offers, true);
            }
        });
    // Set before the search, so the key exists with no dialog up. The exitButton key exists only
    // when the flag is true.
    state["exitDialog"] = false;
    for (const game::ExitScreen* exit : exits)
    {
        // A dialog counts as up only together with its button, so a true flag comes with something
        // to tap. With several up, the last one's rectangle stays.
        if (exit->Shown() && exit->ExitButton() != nullptr)
        {
            state["exitDialog"] = true;
            nlohmann::json button;
            AddRect(button, exit->ExitButton()->GetGameObject(), pixelRatio);
            state["exitButton"] = button;
        }
    }
    std::uint64_t offer = 0;
    for (const game::AFKIncomeUI* panel : offers)
    {
        // An inactive panel leaves the earlier value alone, so the last active panel decides. A 0
        // can also mean an active panel whose income is 0.
        offer = panel->GetGameObject().ActiveSelf() ? panel->Income() : offer;
    }
    state["offlineOffer"] = offer;
    state["upgrades"] = nlohmann::json::array();
    // Guards the dereference in UpgradeJson. The array was set above, so without the system the
    // key is still there as an empty list.
    if (game::UpgradeSystem::Instance() != nullptr)
    {
        for (game::UpgradeButton* button : buttons)
        {
            state["upgrades"].push_back(UpgradeJson(*button, pixelRatio));
        }
    }
    state["saveCode"] = SaveCodeJson(engine, pixelRatio);
    nlohmann::json touches = nlohmann::json::array();
    // Positions are not divided by pixelRatio as the rectangles are: with a ratio of 2, a touch at
    // x 400 lies on a rectangle's x 200.
    for (int i = 0; i < input.TouchCount(); ++i)
    {
        const engine::Touch touch = input.GetTouch(i);
        touches.push_back(
            {{"x", touch.Position.x}, {"y", touch.Position.y}, {"phase", PhaseName(touch.Phase)}});
    }
    state["input"] = {{"touchCount", input.TouchCount()}, {"touches", touches}};
    // Called without arguments, dump writes one compact line and throws if a string in the state
    // is not valid UTF-8.
    return state.dump();
}

} // namespace app
