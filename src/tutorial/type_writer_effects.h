// TypeWriterEffects: types the newest unlocked level's description onto a label when it starts, one
// character at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class TypeWriterEffects final : public rt::Component {
    RT_CLASS(TypeWriterEffects)
public:
    static void describe(rt::Describer<TypeWriterEffects>& d);

    rt::Ref<rt::Text> LevelObjectiveText;
    std::vector<std::string> LevelsDescription;
    float letterPause = 0.2f;

    void start() override;

    rt::Routine TypeText(rt::Ref<rt::Text> label, std::string text);
};

}  // namespace game
