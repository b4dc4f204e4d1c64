#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

class Engine;
class Scene;

namespace detail {
int newTypeKey();
/// A small number of its own for each component class: comparing two costs one compare, where
/// comparing two different type_infos calls strcmp on their names.
template <class T> int typeKey() {
    static const int key = newTypeKey();
    return key;
}
} // namespace detail

/// A scene object: name, tag, active flag, transform, children and components. Owned by its scene
/// (create through Scene); it owns its components. Others keep a Handle<Object>.
class Object final {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    /// Own flag; an object is active in the hierarchy when it and every ancestor are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Show or hide the object with its children (enable/disable hooks follow).
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Re-parents; with keepWorld the world position stays and the local one is recomputed.
    void setParent(Object* parent, bool keepWorld = false);
    Object* findChild(std::string_view name) const;
    Object* findDescendant(std::string_view name) const;
    bool isDescendantOf(const Object& ancestor) const;

    /// Adds a component built from `args`. Before the object is created (while a template fills it)
    /// the component's onCreate waits for the instantiation; afterwards it runs at once.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static_cast<Component&>(ref).typeKey_ = detail::typeKey<T>();
        attach(std::move(owned));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = as<T>(*c)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = as<T>(*c)) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// The component as a T, or null. Scene-wide searches ask this of every component, and for a
    /// final class comparing the exact type costs a fraction of a dynamic_cast.
    template <class T> static T* as(Component& c) {
        if constexpr (std::is_final_v<T>) {
            if (c.typeKey_ != 0) {
                return c.typeKey_ == detail::typeKey<T>() ? static_cast<T*>(&c) : nullptr;
            }
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    /// This object first, then its descendants depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (auto* t = getComponent<T>()) {
            return t;
        }
        for (Object* child : children_) {
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls every component of this object that handles `name`; false when none does.
    bool sendMessage(std::string_view name);

    /// Destroys the object with its children at the end of the frame.
    void destroy();
    /// Destroys it now: it leaves the scene and every handle reads empty at once.
    void destroyNow();
    bool isDestroyed() const { return dead_; }
    bool isPendingDestroy() const { return pendingDestroy_; }

    /// Keeps this root object (and its children) alive across scene loads.
    void markSurviveLoads() { surviveLoads_ = true; }
    bool survivesLoads() const;

    Scene& scene() const { return scene_; }
    Engine& engine() const;
    const detail::LifeToken& life() const { return life_; }
    Handle<Object> handle() { return Handle<Object>(this); }
    /// True once the object's instantiation finished and its components got onCreate.
    bool created() const { return created_; }

private:
    friend class Scene;
    friend class Component;
    void attach(std::unique_ptr<Component> component);
    void refreshEnabledState();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    detail::LifeToken life_;
    bool active_ = true;
    bool created_ = false;
    bool pendingDestroy_ = false;
    bool dead_ = false;
    bool surviveLoads_ = false;
    std::size_t sceneIndex_ = 0; ///< its place in the scene's list, kept by the scene
};

} // namespace platform
