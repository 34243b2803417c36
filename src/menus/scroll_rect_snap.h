// ScrollRectSnap: watches a horizontal list of items and shows the detail children (0, 1 and 2) of the
// item that stands between 0.8 and 1.2 world units left of the centre marker, hiding them on every
// other item. The scroll view moves the list; with items more than 0.4 units apart at most one item
// is in that window at a time.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class RectTransform;
class SceneObject;
}  // namespace rt

namespace game {

class ScrollRectSnap final : public rt::Component {
    RT_CLASS(ScrollRectSnap)
public:
    static void describe(rt::Describer<ScrollRectSnap>& d);

    static constexpr float kNearest = 0.8f;
    static constexpr float kFarthest = 1.2f;
    static constexpr int kDetailChildren = 3;

    std::vector<rt::Ref<rt::SceneObject>> btn;
    rt::Ref<rt::RectTransform> center;
    // The marker's x minus each item's x, in world units, from the last physics step.
    std::vector<float> distance;

    void start() override;
    void fixedUpdate() override;

private:
    float worldX(const rt::SceneObject& object) const;
};

}  // namespace game
