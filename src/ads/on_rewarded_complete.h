// OnRewardedComplete: the reward receiver. Every network's reward ends here, and it pays only while
// a free-cash request is pending, once per request.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class OnRewardedComplete final : public rt::Component {
    RT_CLASS(OnRewardedComplete)
public:
    static void describe(rt::Describer<OnRewardedComplete>& d);
    static rt::Ref<OnRewardedComplete> instance;
    static constexpr int kReward = 100;

    void awake() override;
    void GiveReward();
};

}  // namespace game
