/*
 * Builds a screen overlay whose two moving parts drive themselves. BuildShowcaseHud loads the font
 * and atlas, then lays out the bar, the progress track and the title as children of one canvas
 * object. It leaves two components behind: ProgressLoop starts one endless tween on the fill
 * image, and MoneyCounter rewrites the money text from Update. Both find their target on their own
 * object, so each must sit on the same object as the image or text it drives.
 */
#include "app/run/ShowcaseHud.h"

#include "app/scene/UiKit.h"

#include "engine/assets/Font.h"
#include "engine/assets/ProceduralSprites.h"
#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <memory>
#include <string>

namespace app
{

namespace
{
namespace ui = engine::ui;

// Makes a text box pinned to a single point of its parent. The one anchor is passed as both
// minimum and maximum, so the box keeps the size given in `box` instead of stretching, and
// `position` places its centre.
ui::Text& AddText(engine::GameObject& parent, std::string name,
                  const std::shared_ptr<const engine::Font>& font, std::string text, float size,
                  glm::vec2 anchor, glm::vec2 position, glm::vec2 box)
{
    ui::Text& label = AddRect(parent, std::move(name), anchor, anchor, glm::vec2(0.5f), position, box)
                          .GetGameObject()
                          .AddComponent<ui::Text>();
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetText(std::move(text));
    return label;
}

// Runs the bar's fill from empty to full, again and again.
class ProgressLoop : public engine::Component
{
protected:
    void Start() override
    {
        if (auto* bar = GetComponent<ui::Image>())
        {
            // One pass takes 4 seconds, and the linear ease keeps the speed even. The tween is
            // given only its end value, so the empty start comes from the fill amount of 0 set in
            // BuildShowcaseHud.
            ui::DOFillAmount(*bar, 1.0f, 4.0f).SetEase(engine::Ease::Linear).SetLoops(-1);
        }
    }
};
// Counts the money up, as the crew's income would: the text changes every frame.
class MoneyCounter : public engine::Component
{
protected:
    void Update() override
    {
        auto* text = GetComponent<ui::Text>();
        if (text == nullptr)
        {
            return;
        }
        // Scaled by the frame's time, so the rate is 3250 a second at any frame rate: about 54 a
        // frame at 60 frames a second.
        m_Money += 3250.0 * engine::Engine::Current().GetTime().DeltaTime();
        const long long whole = static_cast<long long>(m_Money);
        // A frame that adds less than one whole unit leaves the text alone, and no string is
        // built.
        if (whole == m_Shown)
        {
            return;
        }
        m_Shown = whole;
        const std::string plain = std::to_string(whole);
        std::string digits;
        for (std::size_t i = 0; i < plain.size(); ++i)
        {
            // A space goes in wherever the digits still to come are a multiple of three. 1250000
            // has 7 digits, so spaces fall before index 1 (6 left) and index 4 (3 left), giving "1
            // 250 000". The test on i stops a number such as 250000 from starting with a space.
            if (i > 0 && (plain.size() - i) % 3 == 0)
            {
                digits += ' '; // thousands apart, as the money bar shows them
            }
            digits += plain[i];
        }
        text->SetText(digits + " <sprite=0>");
    }

private:
    // Kept as a double so that the fractions of a unit from short frames add up instead of being
    // cut off each time.
    double m_Money = 1250000.0;
    // No amount counted here is negative, so the first Update always writes the text.
    long long m_Shown = -1;
};
} // namespace

void BuildShowcaseHud(engine::Scene& scene)
{
    const std::shared_ptr<const engine::Font> font = engine::Font::Load(engine::DefaultFontPath);
    const std::shared_ptr<const engine::SpriteAtlas> atlas = engine::ProceduralSprites::BuildDefaultAtlas();
    auto sprites = std::make_shared<engine::SpriteSet>();
    // The coin is the first entry, which is the index that the <sprite=0> tag in the money text
    // refers to.
    sprites->Sprites.push_back(atlas->Find("Coin"));

    scene.CreateGameObject("EventSystem").AddComponent<ui::EventSystem>();
    engine::GameObject& canvasObject = scene.CreateGameObject("HUD");
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::RectTransform>();

    // The money bar along the top.
    ui::RectTransform& bar = AddRect(canvasObject, "MoneyBar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                     {0.0f, -40.0f}, {-80.0f, 170.0f});
    ui::Image& panel = bar.GetGameObject().AddComponent<ui::Image>();
    panel.SetSprite(atlas->Find("RoundedRect"));
    panel.SetType(ui::ImageType::Sliced);
    panel.SetColor({0.10f, 0.12f, 0.18f, 0.78f});

    // Pinned to the bar's left edge, 30 in. At 120 high in a bar of 170 it leaves 25 free above
    // and below.
    ui::Image& coin = AddRect(bar.GetGameObject(), "Coin", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                              {30.0f, 0.0f}, {120.0f, 120.0f})
                          .GetGameObject()
                          .AddComponent<ui::Image>();
    coin.SetSprite(atlas->Find("Coin"));

    // This text matches MoneyCounter's starting amount, so nothing jumps when the counter takes
    // over. Change the two together.
    ui::Text& money = AddText(bar.GetGameObject(), "Money", font, "1 250 000 <sprite=0>", 80.0f, {0.5f, 0.5f},
                              {70.0f, 0.0f}, {700.0f, 120.0f});
    money.SetSpriteSet(sprites);
    money.SetAlignment(engine::TextAlignH::Left, engine::TextAlignV::Middle);
    money.GetGameObject().AddComponent<MoneyCounter>();

    // A progress bar that keeps filling (a filled image over its track).
    ui::RectTransform& track = AddRect(canvasObject, "Progress", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f},
                                       {0.0f, -240.0f}, {700.0f, 44.0f});
    ui::Image& trackImage = track.GetGameObject().AddComponent<ui::Image>();
    trackImage.SetSprite(atlas->Find("RoundedRect"));
    trackImage.SetType(ui::ImageType::Sliced);
    trackImage.SetColor({0.10f, 0.12f, 0.18f, 0.6f});
    // Stretched over the whole track and then made 12 smaller each way, which leaves a rim of 6 on
    // every side: 688 by 32 inside the 700 by 44 track.
    ui::RectTransform& fill = AddRect(track.GetGameObject(), "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                      {0.0f, 0.0f}, {-12.0f, -12.0f});
    ui::Image& fillImage = fill.GetGameObject().AddComponent<ui::Image>();
    fillImage.SetSprite(atlas->Find("White"));
    fillImage.SetColor({0.45f, 0.85f, 0.35f, 1.0f});
    fillImage.SetType(ui::ImageType::Filled);
    fillImage.SetFillMethod(ui::FillMethod::Horizontal);
    fillImage.SetFillAmount(0.0f);
    fill.GetGameObject().AddComponent<ProgressLoop>();

    ui::Text& title = AddText(canvasObject, "Title", font, "Crumbleworks", 96.0f, {0.5f, 0.0f},
                              {0.0f, 140.0f}, {1000.0f, 140.0f});
    title.SetAlignment(engine::TextAlignH::Center, engine::TextAlignV::Middle);
    title.SetMaterialByName("Outline");
}

} // namespace app
