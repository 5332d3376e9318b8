#pragma once
// SaveSystem: makes the one save record of the game from the services' own
// records, and hands them their records back.
//
// - Created before every other component (ExecutionOrder -500). Its creation
//   step only reads the stored record and hands each service its part,
//   reaching the services through their Instance (so they are registered
//   before their own creation steps run). It registers itself only through
//   the lookup; it has no OnAwake.
// - SaveGame(): serializes every service into one JSON record and keeps it as
//   the last saved record. Runs when a level is won, a world is opened, the
//   app is paused and when it quits.
// - SavingOnLeave: raised when the app is paused or quits, just before that
//   save is written, so that what is still in flight (coins on their way to
//   the balance) settles into the services and is in the record.
// - Record keys, in order: "Time", "LevelsSystem", "CoinsSystem",
//   "UpgradeSystem", "AFKIncome", "WorldsController", "RateUs"; a service
//   that is absent is written as null and gets nothing when read.
//
// The encrypted save file is not written yet: the record lives in memory, and
// a launch starts from the record given with SetStartupRecord.

#include "engine/event/Event.h"
#include "game/core/Singleton.h"

#include <string>
#include <string_view>

namespace game
{

class SaveSystem : public Singleton<SaveSystem>
{
public:
    static constexpr int CreationOrder = -500;

    int ExecutionOrder() const override { return CreationOrder; }

    engine::Event<> SavingOnLeave;

    void SaveGame();
    // The JSON text of the save record made now.
    std::string Serialize() const;
    // Hands each service its record from the text; false (nothing changed)
    // when the text is not a JSON object.
    bool Deserialize(std::string_view jsonText);

    // Authored until the save file lands: the record read at creation.
    void SetStartupRecord(std::string jsonText) { m_StartupRecord = std::move(jsonText); }

    const std::string& LastSavedRecord() const { return m_LastSavedRecord; }
    int SaveCount() const { return m_SaveCount; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool ReadLocalSave();
    void WriteLocalSave(std::string jsonText);

    std::string m_StartupRecord;
    std::string m_LastSavedRecord;
    int m_SaveCount = 0;
};

} // namespace game
