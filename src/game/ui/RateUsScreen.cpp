#include "game/ui/RateUsScreen.h"

namespace game
{

RateUsScreen::SaveData RateUsScreen::Serialize() const
{
    SaveData record;
    record.Status = m_Status;
    return record;
}

void RateUsScreen::Deserialize(const SaveData& record)
{
    m_Status = record.Status;
}

} // namespace game
