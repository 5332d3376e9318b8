/*
 * Finds the element's rectangle by a fresh component lookup each time.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace engine::ui
