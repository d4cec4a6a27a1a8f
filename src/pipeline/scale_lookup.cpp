/*
 * Turns typed text into scale items, keys and tunings, and words a tuning back. A scale name is
 * composed and folded to unmarked lower case, then compared with captions and printed names folded
 * the same way, and last with the aliases. closestScaleNames ranks near misses over the same
 * table. Each tuning string goes through findKey, so it takes what a key takes. Failure comes back
 * as an empty optional, for a tuning with the TuningProblem filled in.
 */
#include "scale_lookup.h"

#include "common/ascii_case.h"
#include "model/catalogue.h"
#include "pipeline/edit_distance.h"
#include "pipeline/quoted_argument.h"
#include "pipeline/scale_aliases.h"
#include "pipeline/unicode_compose.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace tonvera {

namespace {

// findTuning splits at this and tuningAsTyped joins with it, so the two must keep sharing it for a
// written tuning to read back.
constexpr char kStringSeparator = ',';

// Capitals lead to the lower-case plain letter too, so folding needs no separate case step for
// them. Both ź and ż become z.
struct Unmarked {
    char32_t letter;
    char plain;
};
// clang-format off
constexpr std::array<Unmarked, 18> kPolishLetters = {{
    {U'ą', 'a'}, {U'ć', 'c'}, {U'ę', 'e'}, {U'ł', 'l'}, {U'ń', 'n'}, {U'ó', 'o'},
    {U'ś', 's'}, {U'ź', 'z'}, {U'ż', 'z'}, {U'Ą', 'a'}, {U'Ć', 'c'}, {U'Ę', 'e'},
    {U'Ł', 'l'}, {U'Ń', 'n'}, {U'Ó', 'o'}, {U'Ś', 's'}, {U'Ź', 'z'}, {U'Ż', 'z'},
}};
// clang-format on

/// How far a folded typed name is from `name`, or nothing when it is too far to be a near miss.
std::optional<std::size_t> nearMiss(std::string_view wanted, std::string_view name) {
    // `wanted` must come already folded; only `name` is folded here.
    const std::string folded = foldForLookup(name);
    // A typed beginning ("pentatoniczna") is a near miss however much is left out.
    const bool beginning = wanted.size() >= 3 && folded.starts_with(wanted);
    // Two edits are allowed for any name, and more from twelve bytes on: 8 typed bytes allow 2, 13
    // allow 3.
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 4);
    // No edit distance is below the difference in length; a pasted paragraph is never
    // compared letter by letter with every name.
    const std::size_t lengthDifference =
        std::max(wanted.size(), folded.size()) - std::min(wanted.size(), folded.size());
    // "pentatoniczna" is 5 bytes shorter than "pentatoniczna moll" and allows only 3, so without
    // the exemption for beginnings it would be dropped here.
    if (!beginning && lengthDifference > allowed) {
        return std::nullopt;
    }
    std::size_t score = editDistance(wanted, folded);
    // A beginning ranks no worse than a single typing error, and an exact match keeps its 0.
    if (beginning) {
        score = std::min<std::size_t>(score, 1);
    }
    if (score > allowed) {
        return std::nullopt;
    }
    return score;
}

// An alias that names no caption would send a user nowhere; a typo fails the build.
constexpr bool everyAliasNamesACaption() {
    for (const ScaleAlias& a : kScaleAliases) {
        // The menu also has rows of other kinds, so a caption counts only on a Scale row.
        const bool found = std::any_of(kScaleMenu.begin(), kScaleMenu.end(), [&](const MenuRow& r) {
            return r.kind == MenuRowKind::Scale && r.caption == a.caption;
        });
        if (!found) {
            return false;
        }
    }
    return true;
}
static_assert(everyAliasNamesACaption(), "every scale alias must lead to a caption");

} // namespace

// Works byte by byte and never yields more bytes than it was given. What is neither ASCII nor a
// Polish letter is copied unchanged, malformed UTF-8 included.
std::string foldForLookup(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            folded += asciiLower(static_cast<char>(c));
            continue;
        }
        // Every Polish letter is a two-byte UTF-8 sequence.
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Five bits of the lead byte and six of the next make the code point: C5 BB gives
            // 0x140 | 0x3B = 0x17B, which is Ż and folds to z.
            const char32_t code = (static_cast<char32_t>(c & 0x1F) << 6) |
                                  (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            const auto* hit = std::find_if(kPolishLetters.begin(), kPolishLetters.end(),
                                           [code](const Unmarked& u) { return u.letter == code; });
            if (hit != kPolishLetters.end()) {
                folded += hit->plain;
                // Steps over the second byte; the loop's own increment steps past the first.
                ++i;
                continue;
            }
        }
        folded += static_cast<char>(c);
    }
    return folded;
}

// Tries the strictest match first. An exact caption wins over a folded one, menu order decides
// between folded matches, and an alias counts only when no caption or printed name fits.
std::optional<int> findScaleItem(std::string_view typed) {
    const std::string composed = composePolishLetters(typed);
    if (const auto exact = scaleItemByCaption(composed)) {
        return exact;
    }
    const std::string wanted = foldForLookup(composed);
    // Files written before the names were printed as books spell them hold the menu's
    // captions, and users read the window: both spellings lead to the scale.
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        if (foldForLookup(e.caption) == wanted || foldForLookup(e.printedName) == wanted) {
            return e.item;
        }
    }
    for (const ScaleAlias& a : kScaleAliases) {
        if (a.alias == wanted) {
            return scaleItemByCaption(a.caption);
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> closestScaleNames(std::string_view typed) {
    const std::string wanted = foldForLookup(composePolishLetters(typed));
    std::vector<std::pair<std::size_t, std::string_view>> scored;
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        // Near either spelling; suggested as printed, the spelling a user should keep.
        std::optional<std::size_t> closest;
        // Each scale is scored once, by the nearer of its two spellings, so it cannot be suggested
        // twice.
        for (const std::string_view name : {e.caption, e.printedName}) {
            if (const auto score = nearMiss(wanted, name)) {
                closest = std::min(closest.value_or(*score), *score);
            }
        }
        if (closest) {
            scored.emplace_back(*closest, e.printedName);
        }
    }
    // Equal scores keep the menu's order, which a plain sort would not promise.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string_view> best;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
        best.push_back(scored[i].second);
    }
    return best;
}

std::optional<SpelledNote> findKey(std::string_view typed, NoteNaming naming) {
    const auto note = parseNoteName(typed, naming);
    // The alteration counts sharps upwards and flats downwards, so a double accidental falls
    // outside -1 to 1.
    if (!note || note->alteration < -1 || note->alteration > 1) {
        return std::nullopt;
    }
    return note;
}

std::optional<TypedTuning> findTuning(std::string_view typed, NoteNaming naming,
                                      TuningProblem& why) {
    TypedTuning typedTuning;
    Tuning& tuning = typedTuning.tuning;
    int named = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = typed.find(kStringSeparator, start);
        // Without a further comma the count is huge and substr stops at the end. Empty text or a
        // trailing comma gives an empty name, refused below.
        const std::string_view name = typed.substr(start, comma - start);
        if (name.empty()) {
            why = {TuningProblem::Why::StringWithoutNote, {}, 0};
            return std::nullopt;
        }
        const auto note = findKey(name, naming);
        if (!note) {
            why = {TuningProblem::Why::UnknownNote, std::string(name), 0};
            return std::nullopt;
        }
        // Strings past the arrays' end are still read and counted but not stored, so the problem
        // can tell how many were typed.
        if (named < kMaxTuningStrings) {
            tuning.lowToHigh[static_cast<std::size_t>(named)] = pitchOf(*note);
            typedTuning.names[static_cast<std::size_t>(named)] = *note;
        }
        ++named;
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (named < kMinTuningStrings || named > kMaxTuningStrings) {
        why = {TuningProblem::Why::StringCount, {}, named};
        return std::nullopt;
    }
    tuning.count = named;
    return typedTuning;
}

std::string tuningAsTyped(const TypedTuning& tuning, NoteNaming naming) {
    std::string text;
    for (int s = 0; s < tuning.tuning.count; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s > 0) {
            text += kStringSeparator;
        }
        // A typed flat stays a flat; the pitch alone could not tell it from the sharp.
        text +=
            noteName(tuning.names[i].value_or(sharpSpelling(tuning.tuning.lowToHigh[i])), naming);
    }
    return text;
}

std::string tuningProblemText(const TuningProblem& problem) {
    switch (problem.why) {
    case TuningProblem::Why::StringWithoutNote:
        return "a string without a note";
    case TuningProblem::Why::UnknownNote:
        return "unknown note " + quotedArgument(problem.note);
    case TuningProblem::Why::StringCount:
        return std::to_string(problem.strings) + (problem.strings == 1 ? " string" : " strings");
    }
    return {};
}

} // namespace tonvera
