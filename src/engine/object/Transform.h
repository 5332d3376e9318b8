#pragma once
// Transform: where a GameObject is, and the hierarchy it sits in.
//
// Local position, rotation (quaternion) and scale relative to the parent;
// world values are derived on request (hierarchies here are shallow). The
// Transform owns its children: destroying an object destroys its subtree.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : m_Owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *m_Owner; }

    // ---- Local values
    glm::vec3 LocalPosition() const { return m_LocalPosition; }
    glm::quat LocalRotation() const { return m_LocalRotation; }
    glm::vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(glm::vec3 position) { m_LocalPosition = position; }
    void SetLocalRotation(glm::quat rotation) { m_LocalRotation = rotation; }
    void SetLocalScale(glm::vec3 scale) { m_LocalScale = scale; }

    // ---- World values
    glm::vec3 Position() const { return m_Parent == nullptr ? m_LocalPosition : ChildPosition(); }
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position)
    {
        if (m_Parent == nullptr)
        {
            m_LocalPosition = position;
            return;
        }
        SetChildPosition(position);
    }
    void SetRotation(glm::quat rotation);

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;

    // Directions of the local axes in world space: +z forward, +y up, +x right.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    // Turns so that Forward points along `direction` with `up` kept up.
    void LookAt(glm::vec3 worldTarget, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

    // ---- Hierarchy
    Transform* Parent() const { return m_Parent; }
    // Moves this object under `parent` (null: to the root of its scene).
    // worldPositionStays keeps its world pose, else its local values.
    // Refused, with an error line, for an object that is being destroyed, into
    // one, or under its own descendant.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return m_Children.size(); }
    Transform& GetChild(std::size_t index) const;
    // Direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    glm::vec3 ChildPosition() const;
    void SetChildPosition(glm::vec3 position);
    // World position, rotation and scale while all scales up the chain are uniform.
    bool UniformWorldPose(glm::vec3& position, glm::quat& rotation, float& scale) const;

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
};

} // namespace engine
