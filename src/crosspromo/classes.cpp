/*
 * Registers this folder's three component classes with the class registry, all under the folder
 * name "crosspromo".
 */
#include "crosspromo/classes.h"

#include "crosspromo/cross_promotion.h"
#include "crosspromo/promo_picture.h"
#include "crosspromo/self_cross_promotion_handler.h"
#include "platform/describe.h"

namespace game {

void registerCrossPromoClasses(rt::ClassRegistry& classes) {
    classes.folder("crosspromo").add<SelfCrossPromotionHandler>().add<CrossPromotion>().add<PromoPicture>();
}

}  // namespace game
