#pragma once
// WorkerLooks: the authored looks of the figures on the site. The foreman
// picks among the crew's looks for every worker it hires (PickPrefabIndex),
// the squad bonus among the squad's, so neighbours rarely match; the squad
// wears one uniform of its own (red, white hard hats with headlamps) so a
// player tells the helpers from the crew at a glance, and the VIP is dressed
// to be seen.

#include "game/crew/WorkerTemplate.h"

#include <vector>

namespace game
{

// Three crew looks: hard hat and hi-vis orange, a cap and blue work shirt, a
// beanie and yellow vest. Each names its template ("WorkerOrange", ...).
std::vector<WorkerTemplateSettings> CrewLooks();
// The squad's uniform, in two shades so a crowd of them does not look pasted.
std::vector<WorkerTemplateSettings> SquadLooks();
// Dark suit, top hat with a gold band, gold bow tie and sunglasses.
WorkerTemplateSettings VipLook();

} // namespace game
