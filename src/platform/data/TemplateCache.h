// Templates by resource path ("UI/infobox" is resources/UI/infobox.json),
// parsed and checked on first use and kept for the run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/ObjectDesc.h"

namespace hh {

class Engine;
class Scene;
class GameObject;
class Transform;
struct Placement;

class TemplateCache {
  public:
    // Templates are found under the engine's asset roots.
    explicit TemplateCache(Engine& engine) : engine_(engine) {}
    Engine& engine() const { return engine_; }
    // The checked description, or null with `error` set.
    const ObjectDesc* get(std::string_view path, std::string& error);
    // Builds the template into `scene` under `parent`, its root placed at
    // `at` (when given) before it goes live; null with `error` set.
    GameObject* instantiate(Scene& scene, std::string_view path, Transform* parent, const Placement* at,
                            std::string& error);
    // Whether `path` names a template or a sound clip that exists.
    bool resourceExists(std::string_view path) const;
    void clear() { cache_.clear(); }

  private:
    friend class SceneLoader;
    struct Entry {
        std::unique_ptr<ObjectDesc> desc;
        std::string error;
        bool loading = false;
    };
    Engine& engine_;
    std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace hh
