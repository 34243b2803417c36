/*
 * Turns a reward from any network into cash, using a mark in the preferences as the link between
 * the request and the payment.
 */
#include "ads/on_rewarded_complete.h"

#include "ads/singleton.h"
#include "progress/cash.h"
#include "progress/keys.h"

namespace game {

rt::Ref<OnRewardedComplete> OnRewardedComplete::instance;

void OnRewardedComplete::describe(rt::Describer<OnRewardedComplete>& d) {
    d.base<rt::Component>()
        .field("instance", &OnRewardedComplete::instance)
        .method("GiveReward", &OnRewardedComplete::GiveReward);
}

void OnRewardedComplete::awake() {
    claimInstance(instance, *this);
}

void OnRewardedComplete::GiveReward() {
    rt::Prefs& prefs = world().prefs();
    // No pending free-cash request (or it was paid already): a reward pays nothing.
    if (prefs.getInt(key::kFreeCash, 0) != 1) return;
    // The mark is cleared before paying, so a second reward for the same request finds 0 and
    // stops. A total of 250 becomes 350.
    prefs.setInt(key::kFreeCash, 0);
    prefs.setInt(key::kTotalEarning, saturatingAdd(prefs.getInt(key::kTotalEarning, 0), kReward));
}

}  // namespace game
