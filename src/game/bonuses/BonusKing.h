#pragma once
// BonusKing: the scheduler that offers the bonuses, on three game-time timers.
//
// - Double profit: first ProfitDelay after start-up, then ProfitDelay after
//   each double-profit bonus has ended. An offer that is never taken stays.
// - Speed or squad: first SoSFirstDelay after start-up, double speed or the
//   squad with equal chance, then alternating; the next offer comes
//   SoSDelay + SoSFirstDelay after the previous one, or SoSDelay after a
//   double-speed bonus has ended.
// - The VIP: first VIPDelay after start-up, then VIPDelay after the second or
//   third level win (drawn at each visit) counted from its last visit.
// A timer parks at positive infinity between an offer and what re-arms it. An
// offer falls due only while its panel (or the VIP) is not shown; one that is
// due while it is still shown is made on the first frame after it has gone.

#include "game/core/Singleton.h"

#include <cstdint>
#include <limits>

namespace game
{

class BonusKing : public Singleton<BonusKing>
{
public:
    static constexpr float VIPDelay = 60.0f;
    static constexpr float ProfitDelay = 15.0f;
    static constexpr float SoSDelay = 120.0f;
    static constexpr float SoSFirstDelay = 60.0f;
    static constexpr std::int32_t MinVIPLevels = 2;
    static constexpr std::int32_t MaxVIPLevels = 3;
    static constexpr float Never = std::numeric_limits<float>::infinity();

    // ---- State (game times in seconds), for tests and the summary.
    float TimeToVIP() const { return m_TimeToVIP; }
    float TimeToSoS() const { return m_TimeToSoS; }
    std::int32_t VIPLevelsLeft() const { return m_VIPLevelsLeft; }
    // True: the next speed-or-squad offer is double speed.
    bool NextIsSpeed() const { return m_Speed; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnVIP();
    void OnProfit(bool active);
    void OnSoS(bool active);
    static float Now();

    std::int32_t m_VIPLevelsLeft = 0;
    float m_TimeToVIP = 0.0f;
    float m_TimeToProfit = 0.0f;
    float m_TimeToSoS = 0.0f;
    bool m_Speed = false;
};

} // namespace game
