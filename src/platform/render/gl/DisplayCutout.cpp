#include "platform/render/gl/DisplayCutout.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace hh::render::gl {

#ifdef __ANDROID__

// Calls the activity's `int[] safeInsets()` (left, top, right, bottom in
// pixels). Any failure (an older activity without the method, a Java
// exception) reports nothing rather than a wrong margin.
std::optional<input::SafeArea> displayCutout() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return std::nullopt;
    std::optional<input::SafeArea> area;
    jclass type = env->GetObjectClass(activity);
    jmethodID method = env->GetMethodID(type, "safeInsets", "()[I");
    if (method) {
        auto insets = static_cast<jintArray>(env->CallObjectMethod(activity, method));
        if (!env->ExceptionCheck() && insets && env->GetArrayLength(insets) == 4) {
            jint v[4];
            env->GetIntArrayRegion(insets, 0, 4, v);
            area = input::SafeArea{v[0], v[1], v[2], v[3]};
        }
        if (insets) env->DeleteLocalRef(insets);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(activity);
    return area;
}

#else

std::optional<input::SafeArea> displayCutout() {
    return std::nullopt;
}

#endif

}  // namespace hh::render::gl
