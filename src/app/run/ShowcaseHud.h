#pragma once
// The showcase's HUD: a screen canvas with a money bar (coin image and a
// text with a <sprite=0> coin), a filling progress bar and a title line.

namespace engine
{
class Scene;
}

namespace app
{

// Adds the HUD's canvas and an event system to `scene` (still building).
// Throws engine::FontError when the UI font is missing.
void BuildShowcaseHud(engine::Scene& scene);

} // namespace app
