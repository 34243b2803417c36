/*
 * Throws the CheckFailure behind RT_CHECK, with no empty-reference address.
 */
#include "platform/check.h"

namespace rt {

void fail(const std::string& message) {
    throw CheckFailure(message);
}

}  // namespace rt
