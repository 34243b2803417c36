// The start-up scene: title, the graphics quality dialog and, until consent is given, the privacy panel.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildStartupScene(rt::SceneBuilder& b);

}  // namespace content
