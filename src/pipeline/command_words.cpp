#include "command_words.h"

#include "edit_distance.h"
#include "quoted_argument.h"

#include "common/ascii_case.h"

#include <charconv>

namespace tonvera {

namespace {

const OptionName* optionNamed(std::string_view name) {
    const auto hit = std::find_if(kOptions.begin(), kOptions.end(),
                                  [name](const OptionName& o) { return o.name == name; });
    return hit == kOptions.end() ? nullptr : &*hit;
}

std::string_view withoutDashes(std::string_view name) {
    return name.substr(std::min(name.find_first_not_of('-'), name.size()));
}

/// The option a mistyped name most likely meant: a letter or two left out, added or changed,
/// the case aside. Null when none is that near, or too little was typed to tell.
const OptionName* nearestOption(std::string_view typed) {
    const std::string wanted = asciiLowerCase(withoutDashes(typed));
    if (wanted.size() < 3) {
        return nullptr;
    }
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 4);
    const OptionName* nearest = nullptr;
    std::size_t nearestDistance = allowed + 1;
    for (const OptionName& o : kOptions) {
        const std::string_view name = withoutDashes(o.name);
        // A second name (-h) is not offered; its first is. No distance is below the difference
        // in length, so a pasted paragraph is not compared letter by letter.
        const std::size_t longer = std::max(wanted.size(), name.size());
        if (o.help.empty() || longer - std::min(wanted.size(), name.size()) > allowed) {
            continue;
        }
        const std::size_t distance = editDistance(wanted, name);
        if (distance < nearestDistance) {
            nearest = &o;
            nearestDistance = distance;
        }
    }
    return nearest;
}

#ifdef TONVERA_PLANTED_PARSER_BUG
// Defined only for the fuzzing harness's self-test (tests/cli/fuzz), never in a program: a value
// option at the very end then reads past the last argument, a slip the harness must catch.
constexpr std::size_t kPlantedOverrun = 1;
#else
constexpr std::size_t kPlantedOverrun = 0;
#endif

/// Reads the option at args[i], and for a value option its value, either after "=" or as the
/// next argument, moving i past it.
TypedOption readOption(std::span<const std::string_view> args, std::size_t& i) {
    const std::string_view arg = args[i];
    const std::size_t equals = arg.find('=');
    const OptionName* option = optionNamed(arg.substr(0, equals));
    if (option == nullptr) {
        RequestProblem unknown{.why = RequestProblem::Why::UnknownOption, .word = std::string(arg)};
        if (const OptionName* nearest = nearestOption(arg.substr(0, equals))) {
            unknown.nearest = {nearest->name};
        }
        throw requestError(std::move(unknown));
    }
    if (equals != std::string_view::npos) {
        if (!option->takesValue()) {
            throw requestError({.why = RequestProblem::Why::TakesNoValue,
                                .option = option->name,
                                .value = std::string(arg.substr(equals + 1))});
        }
        return {option, arg.substr(equals + 1)};
    }
    if (option->takesValue() && i + 1 < args.size() + kPlantedOverrun) {
        return {option, args[++i]};
    }
    return {option, std::nullopt};
}

bool looksLikeOption(std::string_view arg) { return arg.size() > 1 && arg.starts_with('-'); }

void refuseRepeats(const CommandLine& line) {
    for (auto later = line.options.begin(); later != line.options.end(); ++later) {
        const auto earlier = std::find_if(line.options.begin(), later, [&](const TypedOption& o) {
            return o.is(later->option->id);
        });
        if (earlier != later) {
            throw requestError({.why = RequestProblem::Why::GivenTwice, .option = later->name()});
        }
    }
}

} // namespace

CommandLine splitWords(std::span<const std::string_view> args) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (optionsEnded || !looksLikeOption(args[i])) {
            line.words.push_back(args[i]);
        } else if (args[i] == "--") {
            optionsEnded = true;
        } else {
            line.options.push_back(readOption(args, i));
        }
    }
    refuseRepeats(line);
    return line;
}

std::string gotValue(std::optional<std::string_view> value) {
    return value ? ", got " + quotedArgument(*value) : std::string();
}

std::optional<int> wholeNumber(std::string_view text) {
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        text.front() == '-') {
        return std::nullopt;
    }
    return number;
}

std::optional<int> numberIn(std::optional<std::string_view> value, int lowest, int highest) {
    const auto number = value ? wholeNumber(*value) : std::nullopt;
    return number && *number >= lowest && *number <= highest ? number : std::nullopt;
}

std::optional<std::size_t> choiceOf(const TypedOption& typed) {
    if (!typed.value) {
        return std::nullopt;
    }
    // Option values are words, so their case carries nothing (--labels INTERVALS).
    const std::string_view choices = typed.option->choices;
    for (std::size_t index = 0; index < choiceCount(choices); ++index) {
        if (equalIgnoringAsciiCase(*typed.value, choiceWord(choices, index))) {
            return index;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
