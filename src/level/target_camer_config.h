// A scene's own placement of the high target camera: copies its distance and height into the scene's
// SmoothFollowArrow when it starts.
#pragma once

#include "level/smooth_follow_arrow.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class TargetCamerConfig final : public rt::Component {
    RT_CLASS(TargetCamerConfig)
public:
    static void describe(rt::Describer<TargetCamerConfig>& d);
    float distance = 0;
    float height = 0;
    rt::Ref<SmoothFollowArrow> smoothFollowArrowObj;
    void start() override;
};

}  // namespace game
