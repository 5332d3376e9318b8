#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

Graphic::~Graphic()
{
    HierarchyEpoch::Bump(); // also when it goes without being destroyed first (its object freed)
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace engine::ui
