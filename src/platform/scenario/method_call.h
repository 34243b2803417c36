// `Class.method [ARG]` as tap, tappable and call write it: the argument is checked against the method.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scenario/commands.h"
#include "platform/scenario/path.h"

namespace rt::scenario {

struct MethodCall {
    Path path;
    std::optional<Value> argument;
    std::string source;  // as the script wrote it
};

// With `listenerOnly`, the path is just Class.method: what a button's click listener names.
MethodCall parseMethodCall(Args args, const ParseContext& context, std::string_view usage, bool listenerOnly);

}  // namespace rt::scenario
