/*
 * Connects the engine's scene requests to the JSON loader and the template cache. A scene is first
 * parsed and checked into a description, which a PreparedScene owns until the engine builds from
 * it; templates are built at once through the cache.
 */
#include "platform/data/JsonSceneSource.h"

#include "platform/data/SceneLoader.h"

namespace hh {

namespace {

// build() works from the description held here, without reading the scene file again.
class PreparedScene : public SceneSource::Prepared {
  public:
    explicit PreparedScene(std::unique_ptr<SceneDesc> desc) : desc_(std::move(desc)) {}
    void build(Scene& scene) const override { SceneLoader::build(scene, *desc_); }

  private:
    std::unique_ptr<SceneDesc> desc_;
};

}  // namespace

std::unique_ptr<SceneSource::Prepared> JsonSceneSource::prepareScene(const std::string& name,
                                                                     std::string& error) {
    auto desc = SceneLoader::parseScene(templates_, name, error);
    if (!desc) return nullptr;
    return std::make_unique<PreparedScene>(std::move(desc));
}

GameObject* JsonSceneSource::instantiate(Scene& scene, std::string_view resourcePath, Transform* parent,
                                         std::string& error) {
    // Null for the placement leaves the root at the pose written in the template.
    return templates_.instantiate(scene, resourcePath, parent, nullptr, error);
}

GameObject* JsonSceneSource::instantiateAt(Scene& scene, std::string_view resourcePath, Transform* parent,
                                           const Placement& at, std::string& error) {
    return templates_.instantiate(scene, resourcePath, parent, &at, error);
}

}  // namespace hh
