// Scene and template data after parsing and checking, before any object
// exists. A scene is built from its description only once the whole file has
// been checked, so a broken file never half-loads.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace hh {

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    Json fields = Json::object();  // field name -> value, as written
    std::string file;              // where the values were written, for messages
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position;
    Vec3 rotation;  // Euler angles, degrees
    Vec3 scale = Vec3::one();
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string file;
    // When this object stands for a template: that template's own root name.
    // References written inside the template resolve within this object first.
    std::string templateRoot;
};

struct SceneDesc {
    std::string name;
    std::string file;
    Json settings = Json::object();
    std::vector<ObjectDesc> objects;
};

}  // namespace hh
