// The quality dialog: three graphics presets with a tick on the chosen one, stored under "Settings";
// once closed ("QSetting" = 1) it stays hidden on later starts.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class Quality final : public rt::Component {
    RT_CLASS(Quality)
public:
    static void describe(rt::Describer<Quality>& d);

    rt::Ref<rt::SceneObject> qualityDlg;
    rt::Ref<rt::SceneObject> lowTick;
    rt::Ref<rt::SceneObject> mediumTick;
    rt::Ref<rt::SceneObject> highTick;

    void awake() override;
    void start() override;

    void qualitybtnClick();
    void lowClick();
    void mediumClick();
    void highClick();
    void crosCLK();

private:
    // Shows only the preset's tick and applies it; `store` also writes it to "Settings".
    void choose(int preset, bool store);
};

}  // namespace game
