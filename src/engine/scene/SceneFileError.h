#pragma once
// Thrown by scene file readers: what is wrong with one entry or field. The
// loader adds the file and the entry's path before it reports it.

#include <stdexcept>
#include <string>

namespace engine
{

class SceneFileError : public std::runtime_error
{
public:
    explicit SceneFileError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
