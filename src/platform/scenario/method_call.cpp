/*
 * Parses a method path and its arguments from a script line and checks them against the method's
 * description, so that a mismatch stops the script before the run. Methods with two or more
 * parameters get their arguments as one list value; the rest get a single value or none.
 */
#include "platform/scenario/method_call.h"

#include "platform/describe.h"

namespace rt::scenario {

MethodCall parseMethodCall(Args args, const ParseContext& context, std::string_view usage,
                           bool listenerOnly) {
    if (args.empty() || args[0].quoted) throw ScriptError("expects " + std::string(usage));
    // Asking for End::Method makes parse throw unless the path ends in a method, so
    // call.path.method() can be dereferenced below.
    MethodCall call{Path::parse(args[0].text, context.classes, Path::End::Method), std::nullopt,
                    args.source()};
    // Steps do not count the class: Class.method has one, while Class.field.method has two and is
    // refused.
    if (listenerOnly && call.path.steps().size() != 1)
        throw ScriptError(call.path.text() +
                          ": a button calls a method of its own class; write Class.method");
    const std::vector<ValueKind>& parameters = call.path.method()->parameters;
    if (parameters.size() >= 2) {
        // Several arguments, one word each, handed over as a list.
        if (args.size() != parameters.size() + 1)
            throw ScriptError(call.path.text() + " takes " + std::to_string(parameters.size()) +
                              " arguments");
        Value::List values;
        for (size_t i = 0; i < parameters.size(); ++i) {
            Value v = parseValue(args[i + 1]);
            if (!fits(parameters[i], v))
                throw ScriptError(call.path.text() + " takes " + std::string(kindName(parameters[i])) +
                                  " as argument " + std::to_string(i + 1) + ", not " + args[i + 1].source());
            values.push_back(std::move(v));
        }
        call.argument = Value(std::move(values));
        return call;
    }
    args.expectCount(1, 2, usage);
    ValueKind takes = call.path.method()->argument;
    if (args.size() == 2) {
        // This test must come before fits, which would accept a none value for a method that takes
        // nothing.
        if (takes == ValueKind::None) throw ScriptError(call.path.text() + " takes no argument");
        Value v = parseValue(args[1]);
        if (!fits(takes, v))
            throw ScriptError(call.path.text() + " takes " + std::string(kindName(takes)) + ", not " +
                              args[1].source());
        call.argument = std::move(v);
    } else if (takes != ValueKind::None) {
        throw ScriptError(call.path.text() + " takes " + std::string(kindName(takes)) +
                          "; give it after the name");
    }
    return call;
}

}  // namespace rt::scenario
