#pragma once

#include "platform/Object.h"

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;
class PhysicsWorld;

/// Where instantiate puts a new object. With a parent, position and rotation are local to it.
struct Placement {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    Object* parent = nullptr;
};

/// A template fills a fresh object: name, tag, transform scale, components with their values,
/// children (made with Scene::createChild). It runs before any onCreate of the new objects.
using Template = std::function<void(Object&)>;

/// Per-scene state of an engine subsystem (drawing lists, UI), made on first use and dropped when a
/// new scene loads.
class SceneService {
public:
    virtual ~SceneService() = default;
};

/// The loaded scene: every scene object, the physics world, and the frame stages the engine runs.
/// Objects are kept in creation order, which is the order "find" and the hooks use.
class Scene final {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }

    /// An empty, created object (components added later get onCreate at once).
    Object& createObject(std::string name, Object* parent = nullptr);
    /// For templates: a child that is created together with the template's root.
    Object& createChild(Object& parent, std::string name);
    /// Builds an object from a template at a placement, then runs onCreate on it and its children.
    Object& instantiate(const Template& build, const Placement& placement = {});

    /// First active object with that name, in creation order.
    Object* find(std::string_view name) const;
    Object* findIncludingInactive(std::string_view name) const;
    std::vector<Object*> findWithTag(std::string_view tag) const;
    /// First active component of type T, in creation order.
    template <class T> T* findObjectOfType() const {
        for (const auto& o : objects_) {
            if (!o->dead_ && o->activeInHierarchy()) {
                if (auto* t = o->template getComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    /// Every active component of type T, in the order of their objects' creation (and of their
    /// adding, on one object).
    template <class T> std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        if constexpr (std::is_final_v<T>) {
            // A final class asked for is listed from then on: the HUD looks its tanks up several
            // times a second among some 2,500 objects.
            for (Component* c : listed(detail::typeKey<T>())) {
                if (!c->object_->dead_ && c->object_->activeInHierarchy()) {
                    out.push_back(static_cast<T*>(c));
                }
            }
            inObjectOrder(out);
            return out;
        }
        for (const auto& o : objects_) {
            if (o->dead_ || !o->activeInHierarchy()) {
                continue;
            }
            for (const auto& c : o->components()) {
                if (T* t = Object::as<T>(*c)) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    /// Live objects in creation order (objects destroyed now are left out).
    std::vector<Object*> objects() const;
    std::size_t objectCount() const;

    PhysicsWorld& physics();

    /// The scene's state of a subsystem, made with `S(Scene&)` on first use.
    template <class S> S& service() {
        auto key = std::type_index(typeid(S));
        auto it = services_.find(key);
        if (it == services_.end()) {
            it = services_.emplace(key, std::make_unique<S>(*this)).first;
        }
        return static_cast<S&>(*it->second);
    }

    // Frame stages, run by the engine in this order.
    void runPhysicsSteps();
    void runFirstTicks();
    void runFrame();
    void runTimers();
    /// Run by the renderer as it starts drawing the scene (see Component::onBeforeDraw).
    void runBeforeDraw();
    void flushDestroys();
    /// Destroys every object not marked to survive loads and starts a fresh world named `name`.
    void resetForLoad(std::string name);

private:
    friend class Object;
    friend class Component;

    Object& newObject(std::string name, Object* parent);
    void createTree(Object& root);
    void onComponentAttached(Component& c);
    void onTimersStarted(Component& c);
    void enqueueFirstTick(Component& c);
    /// Into the frame and physics-step lists, at the place its adding gives it.
    void joinHookLists(Component& c);
    void updateEnabled(Object& root);
    void kill(Object& root);
    void killOne(Object& o);
    void compact();
    /// Every component of the class with this key, listed from the first time it is asked for.
    const std::vector<Component*>& listed(int key) const;
    /// Components listed in the order they were added, put in their objects' order (stable: one
    /// object's keep the order they were added in).
    template <class T> static void inObjectOrder(std::vector<T*>& list) {
        const auto before = [](const T* a, const T* b) {
            return a->object_->sceneIndex_ < b->object_->sceneIndex_;
        };
        if (!std::is_sorted(list.begin(), list.end(), before)) {
            std::stable_sort(list.begin(), list.end(), before);
        }
    }

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> objects_;
    /// First-ticked components whose hooks may run, in the order they were added.
    std::vector<Component*> frameList_;
    std::vector<Component*> physicsList_;
    std::uint64_t attachCount_ = 0;
    std::vector<Component*> timerList_;
    /// The few components that asked for `onBeforeDraw`, by handle: headless runs never draw, so
    /// the list is pruned as it is walked rather than at every compaction.
    std::vector<Handle<Component>> drawList_;
    /// Components by their class's key (`detail::typeKey`), in the order they were added, for the
    /// classes searched for (listing every class would cost each compaction a walk of them all).
    mutable std::vector<std::vector<Component*>> byType_;
    mutable std::vector<bool> typeListed_;
    std::vector<Handle<Component>> firstTickQueue_;
    std::vector<Handle<Object>> destroyQueue_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
    double physicsAccumulator_ = 0.0;
    bool anyDead_ = false;
    /// The earliest place in `objects_` of an object killed since the last compaction.
    std::size_t firstDead_ = SIZE_MAX;
    /// A component's base hook ran (it will not be called again) or its timers ran out: the hook
    /// lists have entries to drop.
    bool listsStale_ = false;
};

} // namespace platform
