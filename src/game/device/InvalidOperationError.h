#pragma once
// InvalidOperationError: a container asked for something it cannot give
// (an item of an empty stack, an index past its end). The message names the
// call's values.

#include <stdexcept>
#include <string>

namespace game
{

class InvalidOperationError : public std::logic_error
{
public:
    explicit InvalidOperationError(const std::string& message) : std::logic_error(message) {}
};

} // namespace game
