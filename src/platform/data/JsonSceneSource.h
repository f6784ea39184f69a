// The engine's scenes and templates from the JSON files under its asset
// roots: scenes/NAME.json, and templates by resource path
// (resources/UI/infobox.json), each checked whole before anything is built
// and cached for the run (see SceneLoader.h for the format).
#pragma once

#include "platform/core/SceneSource.h"
#include "platform/data/TemplateCache.h"

namespace hh {

class Engine;

class JsonSceneSource : public SceneSource {
  public:
    explicit JsonSceneSource(Engine& engine) : templates_(engine) {}

    std::unique_ptr<Prepared> prepareScene(const std::string& name, std::string& error) override;
    GameObject* instantiate(Scene& scene, std::string_view resourcePath, Transform* parent,
                            std::string& error) override;
    GameObject* instantiateAt(Scene& scene, std::string_view resourcePath, Transform* parent,
                              const Placement& at, std::string& error) override;
    void assetsChanged() override { templates_.clear(); }

    TemplateCache& templates() { return templates_; }

  private:
    TemplateCache templates_;
};

}  // namespace hh
