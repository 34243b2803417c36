// Quality levels by index. What a level means for drawing (shadow map size, draw distance) is the
// renderer's business; the game only picks an index.
#pragma once

#include <string>
#include <vector>

namespace rt {

class QualitySettings {
public:
    int level() const { return level_; }
    // Any index is accepted as the game gives it; the renderer clamps when it draws.
    void setLevel(int level) { level_ = level, ++changes_; }
    int changes() const { return changes_; }
    const std::vector<std::string>& names() const { return names_; }

private:
    int level_ = 1;
    int changes_ = 0;
    std::vector<std::string> names_{"Low", "Medium", "High"};
};

}  // namespace rt
