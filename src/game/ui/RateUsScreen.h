#pragma once
// RateUsScreen: the rate-us prompt, and the service that remembers when it
// may come up (its save record).
//
// - Status: -1 never answered (the prompt may show when the level number is
//   exactly 5); 0 answered positively (never again); any other value is the
//   local moment, in ticks, after which it may show again.
// - CanShow(): asked by the win screen when no world can be unlocked.
// - The answers: "Excellent" records 0, raises Rated(true), closes and then
//   opens the game's store page; "Not very" and closing record now + 3 days,
//   raise Rated(false) and close; so does the back key while the prompt is
//   up. The status reaches the save file with the next save.
//
// The prompt's object starts inactive (it hides itself when it starts); its
// three buttons are authored.

#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/ISaveable.h"
#include "game/core/SaveJson.h"
#include "game/core/Singleton.h"

#include <cstdint>

namespace game
{

class RateUsScreen : public Singleton<RateUsScreen>
{
public:
    static constexpr std::int64_t NeverAnswered = -1;

    struct SaveData : ISaveData
    {
        std::int64_t Status = NeverAnswered;
    };

    static constexpr const char* StoreUri = "market://details?id=crumbleworks.idle";
    static constexpr std::int32_t FirstPromptLevel = 5;
    static constexpr std::int64_t PostponeDays = 3;

    // Raised with the answer: true for the positive one.
    engine::Event<bool> Rated;

    // Authored.
    void SetButtons(engine::ui::Button* close, engine::ui::Button* notVery, engine::ui::Button* excellent)
    {
        m_Close = close;
        m_NotVery = notVery;
        m_Excellent = excellent;
    }

    bool CanShow() const;
    void Show();
    void Close(bool excellent);
    void OpenStore();

    std::int64_t Status() const { return m_Status; }
    bool Shown() const { return GetGameObject().ActiveInHierarchy(); }
    engine::ui::Button* ExcellentButton() const { return m_Excellent.Get(); }

    SaveData Serialize() const { return SaveData{{}, m_Status}; }
    void Deserialize(const SaveData& record) { m_Status = record.Status; }

protected:
    void Start() override;

private:
    void CloseNotRated() { Close(false); }
    void OnClearingProgress();

    engine::Ref<engine::ui::Button> m_Close;
    engine::Ref<engine::ui::Button> m_NotVery;
    engine::Ref<engine::ui::Button> m_Excellent;
    std::int64_t m_Status = NeverAnswered;
};

template <class Json>
void to_json(Json& json, const RateUsScreen::SaveData& record)
{
    json = Json::object();
    json["Status"] = record.Status;
}

// A missing "Status" reads as never answered; a mistyped one refuses the record.
template <class Json>
void from_json(const Json& json, RateUsScreen::SaveData& record)
{
    record = RateUsScreen::SaveData{};
    savejson::ReadInteger(json, "Status", record.Status);
}

} // namespace game
