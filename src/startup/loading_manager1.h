// The second loading screen: a slider with a percentage, and a row of images that light up one after
// another every two seconds. Its load lets the new scene take over the moment it is ready.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace game {

// "45 %": the nearest whole percent of a fraction from 0 to 1, halves to the even number.
std::string percentLabel(float fraction);

class LoadingManager1 final : public rt::Component {
    RT_CLASS(LoadingManager1)
public:
    static void describe(rt::Describer<LoadingManager1>& d);

    static inline rt::Ref<LoadingManager1> instance;

    std::vector<rt::Ref<rt::Image>> loadingImages;
    rt::Ref<rt::Slider> loadingBar;
    rt::Ref<rt::RichText> loadingText;

    void awake() override;
    void start() override;

    void StartLoading();
    void LoadLevel(std::string name);

private:
    rt::Routine lightImages();
    rt::Routine loadAsynchronously(std::string name);
};

}  // namespace game
