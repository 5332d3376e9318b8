/*
 * Fills in the settings from which worker figures are built, starting from the defaults of
 * WorkerTemplateSettings and overriding what differs. The functions return fresh values and touch
 * no shared state, so a caller may alter its copy.
 */
#include "game/crew/WorkerLooks.h"

namespace game
{

namespace
{
constexpr glm::vec4 Gold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 White{0.96f, 0.96f, 0.96f, 1.0f};
} // namespace

std::vector<WorkerTemplateSettings> CrewLooks()
{
    WorkerTemplateSettings orange; // the defaults are the classic site worker
    orange.Name = "WorkerOrange";

    WorkerTemplateSettings blue;
    blue.Name = "WorkerBlue";
    blue.ShirtColor = {0.25f, 0.5f, 0.9f, 1.0f};
    blue.TrousersColor = {0.33f, 0.27f, 0.2f, 1.0f};
    blue.Hat = WorkerHat::Cap;
    blue.HatColor = {0.9f, 0.3f, 0.2f, 1.0f};
    // With a cap and no stripes nothing on this figure uses TrimColor, so it stays at its default.
    blue.VestStripes = false;

    WorkerTemplateSettings yellow;
    yellow.Name = "WorkerYellow";
    yellow.ShirtColor = {0.85f, 0.9f, 0.2f, 1.0f};
    yellow.TrousersColor = {0.3f, 0.31f, 0.34f, 1.0f};
    yellow.Hat = WorkerHat::Beanie;
    yellow.HatColor = {0.2f, 0.45f, 0.75f, 1.0f};
    yellow.TrimColor = {0.95f, 0.6f, 0.15f, 1.0f};
    return {orange, blue, yellow};
}

std::vector<WorkerTemplateSettings> SquadLooks()
{
    std::vector<WorkerTemplateSettings> looks;
    // The two looks differ in shirt colour alone and share one name, so the name cannot tell them
    // apart.
    for (const glm::vec4 shirt : {glm::vec4(0.86f, 0.18f, 0.2f, 1.0f), glm::vec4(0.7f, 0.12f, 0.22f, 1.0f)})
    {
        WorkerTemplateSettings look;
        look.Name = "SquadWorker";
        look.ShirtColor = shirt;
        look.TrousersColor = {0.16f, 0.16f, 0.2f, 1.0f};
        look.HatColor = White;
        look.TrimColor = White;
        look.Headlamp = true;
        looks.push_back(look);
    }
    return looks;
}

WorkerTemplateSettings VipLook()
{
    WorkerTemplateSettings look;
    look.Name = "VIP";
    look.ShirtColor = {0.13f, 0.13f, 0.18f, 1.0f};
    look.TrousersColor = {0.11f, 0.11f, 0.15f, 1.0f};
    look.Hat = WorkerHat::TopHat;
    look.HatColor = {0.06f, 0.06f, 0.07f, 1.0f};
    look.TrimColor = Gold;
    look.VestStripes = false;
    look.Suit = true;
    look.Sunglasses = true;
    look.ShadowRadius = 0.45f;
    // Applied to the root, so the head's top rises from 1.02 to 1.02 * 1.6 = 1.632 units.
    look.Scale = 1.6f; // a head taller than the crew
    return look;
}

} // namespace game
