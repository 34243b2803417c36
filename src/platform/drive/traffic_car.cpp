/*
 * Registers a traffic car's state by name, from its place on the road graph to its reasons for
 * waiting; the driving itself is done by TrafficSystem, which writes these fields.
 */
#include "platform/drive/traffic_car.h"

namespace rt {

void TrafficCar::describe(Describer<TrafficCar>& d) {
    d.base<Component>()
        .field("lane", &TrafficCar::lane)
        .field("connector", &TrafficCar::connector)
        .field("fromLane", &TrafficCar::fromLane)
        .field("distance", &TrafficCar::distance)
        .field("speed", &TrafficCar::speed)
        .field("pace", &TrafficCar::pace)
        .field("waiting", &TrafficCar::waiting)
        .field("queuedAtLight", &TrafficCar::queuedAtLight)
        .field("solid", &TrafficCar::solid)
        .field("stuckFor", &TrafficCar::stuckFor);
}

}  // namespace rt
