/*
 * Rebuilds the label from a longer prefix at each step; "abc" takes four steps, from empty to
 * whole.
 */
#include "tutorial/typewriter_text.h"

#include "platform/ui.h"

namespace game {

rt::Routine typePrefixes(rt::Ref<rt::Text> label, std::string text, float startDelay, float step) {
    co_await rt::seconds(startDelay);
    for (size_t i = 0, n = textLength(text); i <= n; ++i) {
        label->text = std::string(textPrefix(text, i));
        co_await rt::seconds(step);
    }
}

}  // namespace game
