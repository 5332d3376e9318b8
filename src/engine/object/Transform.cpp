/*
 * Derives world values by walking the parent links on each request; nothing is cached, so a change
 * to a parent shows at once in its descendants. Positions first try a cheap walk of position,
 * rotation and one scale, and fall back to matrices when a scale on the way is uneven. Moving an
 * object hands its owning pointer from one sibling list to another. Pose and list are both found
 * through m_Parent, so SetParent must read them before it changes that link.
 */
#include "engine/object/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cassert>

namespace engine
{

glm::mat4 Transform::LocalMatrix() const
{
    // Scaling the rotation's columns and writing the translation into the last one gives
    // translation * rotation * scale without two matrix products.
    glm::mat4 m = glm::mat4_cast(m_LocalRotation);
    m[0] *= m_LocalScale.x;
    m[1] *= m_LocalScale.y;
    m[2] *= m_LocalScale.z;
    m[3] = glm::vec4(m_LocalPosition, 1.0f);
    return m;
}

glm::mat4 Transform::LocalToWorld() const
{
    return m_Parent != nullptr ? m_Parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

namespace
{
bool IsUniform(glm::vec3 scale)
{
    return scale.x == scale.y && scale.y == scale.z;
}
} // namespace

// The world-pose walks below are flattened: glm's quaternion products inline
// into them (every worker's and every thrown piece's move goes through here
// each frame), where the optimiser would otherwise leave calls.
[[gnu::flatten]] bool Transform::UniformWorldPose(glm::vec3& position, glm::quat& rotation,
                                                  float& scale) const
{
    // Composing position, rotation and one scale is exact while every scale on
    // the way up is uniform, and much cheaper than 4x4 matrices; the world
    // moves of a thousand workers a frame go through here.
    if (!IsUniform(m_LocalScale))
    {
        // The outputs are left unset on failure, so callers may read them only after true.
        return false;
    }
    if (m_Parent == nullptr)
    {
        position = m_LocalPosition;
        rotation = m_LocalRotation;
        scale = m_LocalScale.x;
        return true;
    }
    glm::vec3 parentPosition;
    glm::quat parentRotation;
    float parentScale;
    if (!m_Parent->UniformWorldPose(parentPosition, parentRotation, parentScale))
    {
        return false;
    }
    // With the parent at (10, 0, 0), unrotated and scaled by 2, a local (1, 0, 0) lands at (12, 0,
    // 0).
    position = parentPosition + parentRotation * (parentScale * m_LocalPosition);
    rotation = parentRotation * m_LocalRotation;
    scale = parentScale * m_LocalScale.x;
    return true;
}

[[gnu::flatten]] glm::vec3 Transform::ChildPosition() const
{
    glm::vec3 parentPosition;
    glm::quat parentRotation;
    float parentScale;
    // Only the scales from the parent up matter here: an uneven scale on this object does not move
    // its own origin, so it still takes the cheap way.
    if (m_Parent->UniformWorldPose(parentPosition, parentRotation, parentScale))
    {
        return parentPosition + parentRotation * (parentScale * m_LocalPosition);
    }
    return glm::vec3(m_Parent->LocalToWorld() * glm::vec4(m_LocalPosition, 1.0f));
}

[[gnu::flatten]] glm::quat Transform::Rotation() const
{
    return m_Parent != nullptr ? m_Parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

// Multiplies per axis and ignores rotation, so it is approximate: under a parent scaled (2, 1, 1),
// a child turned 90 degrees about z reports (2, 1, 1) though its y axis is the one stretched.
glm::vec3 Transform::LossyScale() const
{
    return m_Parent != nullptr ? m_Parent->LossyScale() * m_LocalScale : m_LocalScale;
}

[[gnu::flatten]] void Transform::SetChildPosition(glm::vec3 position)
{
    glm::vec3 parentPosition;
    glm::quat parentRotation;
    float parentScale;
    if (m_Parent->UniformWorldPose(parentPosition, parentRotation, parentScale) && parentScale != 0.0f)
    {
        // Undoes the composition of UniformWorldPose in reverse: offset, rotation, then scale.
        m_LocalPosition = glm::inverse(parentRotation) * (position - parentPosition) / parentScale;
        return;
    }
    m_LocalPosition = glm::vec3(glm::inverse(m_Parent->LocalToWorld()) * glm::vec4(position, 1.0f));
}

void Transform::SetRotation(glm::quat rotation)
{
    m_LocalRotation = m_Parent != nullptr ? glm::inverse(m_Parent->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::Forward() const
{
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Up() const
{
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Transform::Right() const
{
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up)
{
    const glm::vec3 direction = worldTarget - Position();
    // Closer than 1e-6 units there is no usable direction, and normalising could give NaN; the
    // rotation stays.
    if (glm::dot(direction, direction) < 1e-12f)
    {
        return;
    }
    // The left-handed variant points +z at the target, which is what Forward returns.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

Transform& Transform::GetChild(std::size_t index) const
{
    assert(index < m_Children.size() && "child index out of range");
    return m_Children[index]->GetTransform();
}

Transform* Transform::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : m_Children)
    {
        if (child->Name() == head)
        {
            if (slash == std::string_view::npos)
            {
                return &child->GetTransform();
            }
            // The first child with the name decides: a later sibling of the same name is not tried
            // when the rest of the path fails below this one.
            return child->GetTransform().Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const
{
    if (m_Parent != nullptr)
    {
        return m_Parent->m_Children;
    }
    Scene* scene = m_Owner->GetScene();
    assert(scene != nullptr && "an object outside every scene has no siblings");
    return scene->m_Roots;
}

int Transform::SiblingIndex() const
{
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == m_Owner)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const int current = SiblingIndex();
    if (current < 0)
    {
        return;
    }
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    // `target` counts positions after the removal: in A B C D, moving A to 2 leaves B C D and then
    // gives B C A D. Moving the pointer out first keeps erase from destroying the object.
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
    if (current != target && m_Owner->TreeHasMarks())
    {
        HierarchyEpoch::Bump();
    }
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

// An object counts as a child of itself, which also lets SetParent refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->m_Parent)
    {
        if (t == &ancestor)
        {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->m_Parent != nullptr)
    {
        t = t->m_Parent;
    }
    return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == m_Parent)
    {
        return;
    }
    if (m_Owner->IsBeingDestroyed() || (parent != nullptr && parent->m_Owner->IsBeingDestroyed()))
    {
        const GameObject& dying = m_Owner->IsBeingDestroyed() ? *m_Owner : *parent->m_Owner;
        Log::Error("'" + m_Owner->Name() + "' keeps its parent: '" + dying.Name() + "' is being destroyed");
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this))
    {
        Log::Error("'" + m_Owner->Name() + "' keeps its parent: it cannot go under its own descendant '" +
                   parent->m_Owner->Name() + "'");
        return;
    }
    // Taken before the link changes, since all three are derived through m_Parent.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == m_Owner; });
    assert(it != from.end());
    // `self` owns the object between the two lists; erasing the slot while it still held the
    // pointer would destroy the object and its subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    m_Parent = parent;
    Scene* scene = parent != nullptr ? parent->m_Owner->GetScene() : m_Owner->GetScene();
    if (parent != nullptr)
    {
        parent->m_Children.push_back(std::move(self));
    }
    else
    {
        scene->m_Roots.push_back(std::move(self));
    }
    m_Owner->SetSceneRecursive(scene);
    if (m_Owner->TreeHasMarks())
    {
        HierarchyEpoch::Bump();
    }

    if (worldPositionStays)
    {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        m_LocalScale = scale / parentScale;
    }
    if (Engine* engine = Engine::TryCurrent())
    {
        // Comes last so that the engine meets the object with its new parent, scene and pose in
        // place.
        engine->OnActiveChanged(*m_Owner);
    }
}

} // namespace engine
