// The engine loop and everything a script reaches through its context.
//
// One Engine per run of the application. It owns the object table, the
// current scene, game time, the random generator, delayed calls, the
// registry of the component and script types its scenes may name, the source
// its scenes and templates come from (given by the application) and the run
// object (the game's run-wide records, which survive scene loads).
// Library-backed parts (physics, navigation, audio, input, UI) plug in as
// EngineSystems (physics and navigation with a null world for engine tests,
// audio with a recording device for headless runs); the application adds
// them and wires them to each other.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/core/Handle.h"
#include "platform/core/Profiler.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSource.h"
#include "platform/core/TypeSlot.h"

namespace hh {

class Behaviour;
struct TypeInfo;

struct Time {
    double time = 0;      // game seconds since the engine started
    float deltaTime = 0;  // the current frame's time
    float fixedDeltaTime = 0.02f;
    float frameTime = 0;  // the frame's time even inside a physics step
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// A part of the engine with its own world (physics, navigation, audio, UI,
// input), called at fixed points of the frame. Every hook is optional.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // A new scene is about to be built / has been built / is being discarded.
    virtual void sceneCreated(Scene&) {}
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // Frame step 1.
    virtual void input(float /*dt*/) {}
    // Before the physics-step handlers of one fixed step, and after them.
    virtual void beforeFixedStep(float /*dt*/) {}
    virtual void fixedStep(float /*dt*/) {}
    // A template's objects are being built and made live together: a system
    // may hold the work each of their components asks for (a physics body
    // per collider and rigid body) and do it once when they are all built.
    virtual void buildingObjects(Scene&) {}
    virtual void objectsBuilt(Scene&) {}
    // After the every-frame handlers (agents walk here).
    virtual void afterUpdate(float /*dt*/) {}
    // After the frame's removals; the presentation draws here.
    virtual void endFrame() {}
    // A deferred scene load failed; `current` stays the scene.
    virtual void sceneLoadFailed(Scene& /*current*/, const std::string& /*name*/) {}
};

// The game's run-wide records derive from this; the application creates one.
class RunObject {
  public:
    virtual ~RunObject() = default;
};

enum class LogLevel { Info, Warning, Error };

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- types ------------------------------------------------------------
    // The engine's own components are in it from the start; whoever makes
    // the engine adds its scripts before the first scene loads.
    TypeRegistry& types() { return types_; }
    const TypeRegistry& types() const { return types_; }

    // --- assets -----------------------------------------------------------
    // Where every asset is read from (scenes/, resources/, sounds/, texts/,
    // fonts/): folders, an archive, or the package's assets on a phone. Set
    // before the first scene loads; whatever was read before is forgotten.
    void setAssets(std::unique_ptr<assets::AssetSource> source);
    // Folders searched in order, each holding every kind of asset.
    void setAssetRoots(const std::vector<std::filesystem::path>& roots);
    // Never null: a source with nothing in it until one is set.
    const assets::AssetSource& assets() const { return *assets_; }
    // Where scenes and templates come from; the application sets it once,
    // before the first scene loads.
    void setSceneSource(std::unique_ptr<SceneSource> source) { sceneSource_ = std::move(source); }
    SceneSource* sceneSource() const { return sceneSource_.get(); }
    // How many times each template was instantiated since the last call (the
    // scenario runner counts sound templates with it).
    std::map<std::string, int, std::less<>> takeInstantiated() { return std::exchange(instantiated_, {}); }

    // --- scenes -------------------------------------------------------------
    Scene* scene() const { return scene_.get(); }
    // Loads `name` after the current frame has been drawn (deferred). When
    // it fails, the current scene stays, the error is logged once, and the
    // systems (sceneLoadFailed) and the scene's active behaviours
    // (onSceneLoadFailed) are told, so a request is never retried unasked.
    void loadScene(std::string name);
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Discards the current scene and builds `name` at once. On failure the
    // current scene stays and the error is returned (and logged).
    std::string loadSceneNow(const std::string& name);
    // Runs the creation handlers that are due (scene load and the scenario
    // runner use it to start a scene without advancing time).
    void runCreationHandlers();

    // --- the frame --------------------------------------------------------
    // Runs one whole frame of `dt` seconds: input, physics steps, creation and
    // every-frame handlers, delayed calls, removals, presentation, scene load.
    void frame(float dt);
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Profiler& profiler() { return profiler_; }

    // --- delayed calls ----------------------------------------------------
    void invoke(Behaviour& target, std::string_view op, float seconds);
    void cancelInvoke(const Behaviour& target, std::string_view op);
    bool isInvoking(const Behaviour& target, std::string_view op) const;
    void scheduleDestroy(GameObject& object, float seconds);
    // Runs operation `op` of a component now; false when it has none.
    bool callOperation(Component& target, std::string_view op, const Json* arg = nullptr);

    // --- systems and the run object --------------------------------------------
    // Components ask for their system many times a frame: one index, no search.
    template <class T>
    T* system() const {
        const size_t slot = typeSlot<T>();
        return slot < systemsByType_.size() ? static_cast<T*>(systemsByType_[slot]) : nullptr;
    }
    // Adds a system, registered under its own type and under `As` (its interface).
    template <class T, class As = T>
    T& addSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        for (size_t slot : {typeSlot<T>(), typeSlot<As>()}) {
            if (slot >= systemsByType_.size()) systemsByType_.resize(slot + 1, nullptr);
            systemsByType_[slot] = &ref;
        }
        systems_.push_back(std::move(s));
        return ref;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }
    void setRunObject(std::unique_ptr<RunObject> run) { run_ = std::move(run); }
    template <class T>
    T& run() const {
        return static_cast<T&>(*run_);
    }
    bool hasRunObject() const { return run_ != nullptr; }

    // --- run-wide fields by name (the game state registers its record here) ---
    void addGlobalFields(RecordFields fields) { globals_.push_back(std::move(fields)); }
    const std::vector<RecordFields>& globalRecords() const { return globals_; }
    // The field and the record it belongs to, or null.
    const FieldInfo* globalField(std::string_view name, void*& self) const {
        for (auto& g : globals_)
            if (const FieldInfo* f = g.field(name)) {
                self = g.self();
                return f;
            }
        return nullptr;
    }

    // --- objects ------------------------------------------------------------
    ObjectTable& objects() { return objects_; }

    // --- messages -----------------------------------------------------------
    using LogSink = std::function<void(LogLevel, const std::string&)>;
    void setLogSink(LogSink sink) { logSink_ = std::move(sink); }
    void log(LogLevel level, const std::string& message) const;

    // --- the application ----------------------------------------------------
    // Asks the application to end after the current frame with `exitCode`
    // (a menu's exit button). The first request wins.
    void quit(int exitCode = 0) {
        if (!quitRequested_) exitCode_ = exitCode;
        quitRequested_ = true;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Called at every scene change, after the new scene is built (the app
    // resets per-scene presentation state here).
    std::function<void(Scene&)> onSceneChanged;

  private:
    friend class Scene;
    struct DelayedCall {
        ObjectRef object;
        Behaviour* target;  // null: destroy the object
        std::string op;
        double due;
        uint64_t order;
    };
    void runUpdates();
    void runFixedUpdates();
    template <bool Behaviour::*Wants, void (Behaviour::*Handler)()>
    static void tick(std::vector<Behaviour*>& list);
    void runDelayedCalls();
    void removeDestroyed();
    void discardScene();
    void tellSceneLoadFailed(const std::string& name);
    void behaviourRemoved(Behaviour& b);
    GameObject* instantiate(Scene& scene, std::string_view resourcePath, Transform* parent,
                            const Placement* at);

    TypeRegistry types_;
    ObjectTable objects_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneSource> sceneSource_;
    std::map<std::string, int, std::less<>> instantiated_;
    std::unique_ptr<assets::AssetSource> assets_;
    std::string pendingScene_;
    Time time_;
    double fixedAccumulator_ = 0;
    Random random_;
    Profiler profiler_;
    std::vector<DelayedCall> delayed_;
    uint64_t delayedOrder_ = 0;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemsByType_;  // by typeSlot()
    std::unique_ptr<RunObject> run_;
    std::vector<RecordFields> globals_;
    LogSink logSink_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

}  // namespace hh
