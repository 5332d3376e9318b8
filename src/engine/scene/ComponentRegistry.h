#pragma once
// ComponentRegistry: the component types a scene file may name, each with a
// reader that fills a new component from its fields.
//
//   ComponentRegistry::Register<Spinner>("Spinner", [](Spinner& s, const ComponentFields& f) {
//       s.Speed = f.Float("speed", 1.0f);
//   });
//
// The game registers its own types at start-up. Main thread only.

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentFields.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

class ComponentRegistry
{
public:
    using Factory = std::function<void(GameObject&, const ComponentFields&)>;

    // Registering a name again replaces its reader. The type must be default-constructible.
    template <class T>
    static void Register(std::string typeName, std::function<void(T&, const ComponentFields&)> reader = {})
    {
        static_assert(std::is_default_constructible_v<T>,
                      "scene file components are made with their default constructor");
        RegisterFactory(std::move(typeName),
                        [reader = std::move(reader)](GameObject& object, const ComponentFields& fields)
                        {
                            T& component = object.AddComponent<T>();
                            if (reader)
                            {
                                reader(component, fields);
                            }
                        });
    }

    static void RegisterFactory(std::string typeName, Factory factory);
    static const Factory* Find(std::string_view typeName);
};

} // namespace engine
