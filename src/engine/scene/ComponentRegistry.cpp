/*
 * Keeps the component factories in one map shared by the whole process, filled by RegisterFactory
 * and searched by Find.
 */
#include "engine/scene/ComponentRegistry.h"

#include <map>

namespace engine
{

namespace
{
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Entries()
{
    // Made on first use, so registering during static initialisation finds a constructed map.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> entries;
    return entries;
}
} // namespace

void ComponentRegistry::RegisterFactory(std::string typeName, Factory factory)
{
    Entries()[std::move(typeName)] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName)
{
    auto it = Entries().find(typeName);
    // Map entries do not move, so the pointer survives later registrations of other names.
    return it == Entries().end() ? nullptr : &it->second;
}

} // namespace engine
