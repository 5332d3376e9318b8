/*
 * Holds the pass phrase in a constant array and returns a view whose length comes from the array's
 * size, not from a terminating zero.
 */
#include "game/persistence/SavePassphrase.h"

namespace game
{

namespace
{

constexpr char Passphrase[] = {
#include "SavePassphrase.inc"
};

static_assert(sizeof Passphrase == 16, "the save pass phrase is 16 characters");

} // namespace

std::string_view SavePassphrase()
{
    return std::string_view(Passphrase, sizeof Passphrase);
}

} // namespace game
