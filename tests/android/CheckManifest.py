"""CheckManifest.py ANDROID_DIR: the phone's manifest and resources are
well-formed XML and say what the game needs: OpenGL ES 3 required, distinct
multitouch, a landscape full-screen activity that is the launcher's and
extends SDL's, and no permission. Prints what is wrong and exits 1."""
import glob
import os
import re
import sys
import xml.dom.minidom

root = sys.argv[1]
main = os.path.join(root, "app", "src", "main")
faults = []


def attr(node, name):
    return node.getAttributeNS("http://schemas.android.com/apk/res/android", name)


docs = {}
for path in [os.path.join(main, "AndroidManifest.xml")] + sorted(glob.glob(os.path.join(main, "res", "**", "*.xml"), recursive=True)):
    try:
        docs[path] = xml.dom.minidom.parse(path)
    except Exception as e:  # a broken file is the fault to report
        faults.append(f"{path}: not well-formed: {e}")

manifest = docs.get(os.path.join(main, "AndroidManifest.xml"))
if manifest:
    features = {attr(f, "glEsVersion") or attr(f, "name"): attr(f, "required")
                for f in manifest.getElementsByTagName("uses-feature")}
    if features.get("0x00030000") != "true":
        faults.append("the manifest does not require OpenGL ES 3 (glEsVersion 0x00030000)")
    if features.get("android.hardware.touchscreen.multitouch.distinct") != "true":
        faults.append("the manifest does not require distinct multitouch")
    for p in manifest.getElementsByTagName("uses-permission"):
        faults.append(f"the manifest asks for a permission: {attr(p, 'name')}")
    activities = manifest.getElementsByTagName("activity")
    if len(activities) != 1:
        faults.append(f"the manifest has {len(activities)} activities, not one")
    for a in activities:
        if "landscape" not in attr(a, "screenOrientation").lower():
            faults.append("the activity is not landscape")
        if "orientation" not in attr(a, "configChanges") or "screenSize" not in attr(a, "configChanges"):
            faults.append("the activity would be restarted on a change of size (configChanges)")
        actions = [attr(x, "name") for x in a.getElementsByTagName("action")]
        if "android.intent.action.MAIN" not in actions:
            faults.append("the activity is not the launcher's")
        name = attr(a, "name")
        java = os.path.join(main, "java", "com", "hollowhouse", "game", name.lstrip(".") + ".java")
        if not os.path.exists(java):
            faults.append(f"the activity {name} has no source at {java}")
        elif not re.search(r"extends\s+SDLActivity\b", open(java).read()):
            faults.append(f"{java} does not extend SDL's activity")
    app = manifest.getElementsByTagName("application")
    theme = attr(app[0], "theme") if app else ""
    styles = [d for p, d in docs.items() if os.path.basename(p) == "styles.xml"]
    if not theme.startswith("@style/") or not styles:
        faults.append("the application has no theme of its own")
    for d in styles:
        for s in d.getElementsByTagName("style"):
            if "@style/" + s.getAttribute("name") == theme and "Fullscreen" not in s.getAttribute("parent"):
                faults.append(f"the theme {theme} is not full screen")

gradle = open(os.path.join(root, "app", "build.gradle")).read()
path = re.search(r"path\s+'([^']+)'", gradle)
if not path or not os.path.exists(os.path.join(root, "app", path.group(1))):
    faults.append("app/build.gradle's CMake path does not lead to a CMakeLists.txt")

for f in faults:
    print(f)
sys.exit(1 if faults else 0)
