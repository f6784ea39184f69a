// Where the engine's scenes and templates come from.
//
// The engine asks for them by name and never sees a file or its format: the
// application hands it the JSON loader (data/JsonSceneSource.h), and a test
// may hand it a source of its own. Without one, no scene loads and nothing
// is instantiated, and the engine says why.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace hh {

class Scene;
class GameObject;
class Transform;

// Where a new instance's root goes, in world space.
struct Placement {
    Vec3 position;
    Quat rotation;
};

class SceneSource {
  public:
    // A scene read and checked whole, not built yet: a scene that fails its
    // checks never replaces the one that is running.
    class Prepared {
      public:
        virtual ~Prepared() = default;
        // Builds it into a new, empty scene: its settings, then its objects,
        // which are live when it returns (their creation handlers have not
        // run yet).
        virtual void build(Scene& scene) const = 0;
    };

    virtual ~SceneSource() = default;
    // Reads and checks the scene `name`; null with `error` set, naming the
    // file and the place.
    virtual std::unique_ptr<Prepared> prepareScene(const std::string& name, std::string& error) = 0;
    // Builds the template at `resourcePath` ("UI/infobox") into `scene` under
    // `parent` (or at the root) and makes it live; null with `error` set.
    virtual GameObject* instantiate(Scene& scene, std::string_view resourcePath, Transform* parent,
                                    std::string& error) = 0;
    // The same with its root placed at `at` before anything of it goes live,
    // so that its bodies, agents and sounds start where it stands. A source
    // that cannot place first places it after building (its bodies then start
    // at the template's own pose and are moved).
    virtual GameObject* instantiateAt(Scene& scene, std::string_view resourcePath, Transform* parent,
                                      const Placement& at, std::string& error);
    // The asset folders changed: whatever was read before is forgotten.
    virtual void assetsChanged() = 0;
};

}  // namespace hh
