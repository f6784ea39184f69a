// One moving part of the chapter curtain. Each part slides towards its
// screen edge at a thirtieth of the screen height per second; the chapter's
// title appears when a part has reached the edge band, or after ten seconds
// at the latest. The chapter-1 opening removes the whole curtain.
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace hh::game {

namespace {
constexpr float kEdgeBand = 4;  // screen pixels
}

class CanvasBlack : public Behaviour {
  public:
    int Parametr = 1;  // 1 the part moves down, 2 it moves up
    float Speed = 0;   // screen pixels per second
    bool StateChapter = false;
    float TimeChapter = 10;

    void onCreate() override { Speed = std::floor(screenHeight() / 30.0f); }

    void update() override {
        TimeChapter -= deltaTime();
        if (TimeChapter <= 0 && !StateChapter) showTitle();
        auto* rect = gameObject().getComponent<RectTransform>();
        if (!rect) return;
        // The part's height above its edge, in screen pixels, upwards: the
        // canvas runs downwards and in its own units.
        const float scale = uiScale();
        float y = -rect->position.y * scale;
        if (std::fabs(y) <= kEdgeBand) {
            if (!StateChapter) showTitle();
            return;
        }
        if (Parametr == 1)
            y -= Speed * deltaTime();
        else if (Parametr == 2)
            y += Speed * deltaTime();
        rect->position.y = -y / scale;
    }

  private:
    void showTitle() {
        StateChapter = true;
        Scene& scene = gameObject().scene();
        GameObject* curtain = scene.find("CanvasBlack");
        if (GameObject* title = scene.instantiate("UI/Chapter1", curtain ? &curtain->transform() : nullptr))
            title->setName("Chapter1");
    }
    UiSystem* ui() const { return engine().system<UiSystem>(); }
    float screenHeight() const { return ui() ? ui()->screenSize().y : 720.0f; }
    float uiScale() const { return ui() ? ui()->scale() : 1.0f; }
};

HH_SCRIPT(CanvasBlack) {
    t.field("Parametr", &CanvasBlack::Parametr);
    t.field("Speed", &CanvasBlack::Speed);
    t.field("StateChapter", &CanvasBlack::StateChapter);
    t.field("TimeChapter", &CanvasBlack::TimeChapter);
}

}  // namespace hh::game
