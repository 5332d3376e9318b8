#pragma once
// The hook through which Instantiate learns of every reference to an object
// that is set while it copies a template tree (Refs and bound callbacks), so
// that those pointing inside the tree can be turned to the copies afterwards.
// Set only while Instantiate copies (see CloneContext); main thread only.

#include "engine/object/Object.h"

namespace engine::detail
{

class RefTracker
{
public:
    // `slot` holds the referenced object's handle; `pointer`, unless null, a
    // raw pointer to the same object (as the referring type sees it) that
    // must follow the handle.
    virtual void Track(ObjectId* slot, void** pointer) = 0;
    // The reference at `slot` goes away. Untracked slots are ignored.
    virtual void Untrack(ObjectId* slot) = 0;

protected:
    ~RefTracker() = default;
};

inline RefTracker* ActiveRefTracker = nullptr;

} // namespace engine::detail
