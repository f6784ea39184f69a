// Reads scene and template files (JSON) and builds objects from them.
//
// Object keys: "name", "tag", "active", "template" (a resource path the object
// stands for; its name, transform, scripts' fields and children can be
// overridden), "position" and "scale" ([x, y, z], local), "rotation" (local
// Euler angles in degrees), "components" (a list of {"type": ..., fields}),
// "scripts" ({"ScriptName": {fields}}), "children", and, on an object placing
// a template, "overrides" ({"child/path": {tag, active, transform, components,
// scripts}}) for objects inside the template. A scene file is
// {"settings": {...}, "objects": [...]}; a template file is one object.
// Every error names the file, the object path and the field.
#pragma once

#include <memory>
#include <string>

#include "platform/data/ObjectDesc.h"

namespace hh {

class Scene;
class GameObject;
class Transform;
class TemplateCache;
struct Placement;

// Templates that scenes and templates stand for come from `templates`, and
// resources named in fields are checked to exist under its engine's asset
// roots.
class SceneLoader {
  public:
    // Finds scenes/NAME.json under the asset roots, parses and checks it.
    static std::unique_ptr<SceneDesc> parseScene(TemplateCache& templates, const std::string& name,
                                                 std::string& error);
    // Parses and checks scene text (tests feed broken files through this).
    static std::unique_ptr<SceneDesc> parseSceneText(TemplateCache& templates, const std::string& text,
                                                     const std::string& file, std::string& error);
    static std::unique_ptr<ObjectDesc> parseTemplateText(TemplateCache& templates, const std::string& text,
                                                         const std::string& file, std::string& error);
    // Builds a checked scene into an empty scene.
    static void build(Scene& scene, const SceneDesc& desc);
    // Builds one checked object tree under `parent` (or at the root), its
    // root placed at `at` when given, and makes it live.
    static GameObject* buildTree(Scene& scene, const ObjectDesc& desc, Transform* parent,
                                 const Placement* at = nullptr);
};

// Reads a whole file; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace hh
