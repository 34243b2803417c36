// "Truck Selection": three coloured ambulances on cards in a list the finger scrolls; the card in the
// middle shows its name and price. Choosing a locked one slides a dialog down: buy it, or not enough
// cash. Next goes on to level selection.
#pragma once

namespace rt {
class SceneBuilder;
}

namespace content {

void buildTruckSelectionScene(rt::SceneBuilder& b);

}  // namespace content
