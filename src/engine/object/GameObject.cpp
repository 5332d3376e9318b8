/*
 * Builds the object tree, in which a parent owns its children and components and a new child takes
 * over its parent's scene and activity. Changes are stored on the object first and then reported
 * to the current Engine, if there is one.
 */
#include "engine/object/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace engine
{

GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject()
{
    // Children first, then components: a component's destructor may still read
    // its object, never its children.
    m_Transform.m_Children.clear();
    // Implicit destruction would run the other way round: m_Components is declared after
    // m_Transform, so it would go before the children.
    m_Components.clear();
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
    {
        return;
    }
    m_ActiveSelf = active;
    if (Engine* engine = Engine::TryCurrent())
    {
        engine->OnActiveChanged(*this);
    }
    else
    {
        const Transform* parent = m_Transform.Parent();
        m_ActiveInHierarchy = active && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
    }
}

GameObject& GameObject::CreateChild(std::string name)
{
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& result = *child;
    child->m_Transform.m_Parent = &m_Transform;
    child->m_Scene = m_Scene;
    // A new object has m_ActiveSelf true, so the parent's value alone decides: under an inactive
    // parent the child reads ActiveSelf() true but ActiveInHierarchy() false.
    child->m_ActiveInHierarchy = m_ActiveInHierarchy;
    child->m_BeingDestroyed = m_BeingDestroyed; // goes with its parent, never woken
    m_Transform.m_Children.push_back(std::move(child));
    return result;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached.m_GameObject = this;
    if (const std::uint8_t marks = attached.ObjectMarks(); marks != 0)
    {
        m_Marks |= marks;
        HierarchyEpoch::Bump();
    }
    m_Components.push_back(std::move(component));
    if (Engine* engine = Engine::TryCurrent())
    {
        // Comes last because the component may wake here, and its handlers can then already find
        // it through GetComponent.
        engine->OnAttached(attached);
    }
}

void GameObject::RefreshMarks()
{
    // Attach only adds bits; starting from zero lets them drop out. MarkUIGroup with MarkButton
    // gives 1 | 8 = 9, and 1 once the button has left m_Components.
    m_Marks = 0;
    for (const auto& component : m_Components)
    {
        m_Marks |= component->ObjectMarks();
    }
}

bool GameObject::TreeHasMarks() const
{
    if (m_Marks != 0)
    {
        return true;
    }
    for (const auto& child : m_Transform.m_Children)
    {
        if (child->TreeHasMarks())
        {
            return true;
        }
    }
    return false;
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    m_Scene = scene;
    for (auto& child : m_Transform.m_Children)
    {
        child->SetSceneRecursive(scene);
    }
}

} // namespace engine
