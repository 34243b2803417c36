// MultiResElement: sizes the screen texture on its object once, when it starts, in proportion to the
// screen against a reference screen (480 x 320 unless the scene says otherwise). A portrait screen is
// measured by its height against the reference height, any other by its width.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class ScreenTexture;
}

namespace game {

class MultiResElement final : public rt::Component {
    RT_CLASS(MultiResElement)
public:
    static void describe(rt::Describer<MultiResElement>& d);

    int pixelWidth = 155;
    int pixelHeight = 190;
    int stdResWidth = 480;
    int stdResHeight = 320;

    void awake() override;
    void start() override;

private:
    rt::Ref<rt::ScreenTexture> SelfTexture;
};

}  // namespace game
