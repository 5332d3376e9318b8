#pragma once
// A small headless scene that shows the engine at work: a crew of boxes that
// hop along a path with tweens while a routine counts their trips. Runs with a
// manual clock, so its output is the same on every machine.

#include <ostream>

namespace app
{

int RunHeadlessDemo(double seconds, unsigned seed, std::ostream& out);

} // namespace app
