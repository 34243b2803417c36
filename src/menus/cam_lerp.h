// CamLerp: glides a camera (or any object) to one of a row of stations, the children of `parent`,
// and turns it to the station's orientation. Next and previous step through the stations and stop at
// both ends. Each frame the glide starts again from where the object is, with a parameter that keeps
// growing, so it sets off slowly, speeds up and settles long before `time2reach` has passed.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
}

namespace game {

class CamLerp final : public rt::Component {
    RT_CLASS(CamLerp)
public:
    static void describe(rt::Describer<CamLerp>& d);

    rt::Ref<rt::SceneObject> parent;
    // Progress of the current glide; every step starts it again from 0.
    float t = 0;

    void update() override;

    void OnNext();
    void OnPrevious();

private:
    int stationCount() const;

    float time2reach = 5;
    int num = 0;
};

}  // namespace game
