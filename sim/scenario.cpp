/*
 * Parses scenario text into steps checked against the registered verbs, then plays them in order
 * on a phone. Parsing rejects unknown verbs and wrong argument counts up front, so play can look
 * each verb up without checking. After each step, play runs the verb's finish when the next step
 * differs, then reports any new envelope queries.
 */
#include "sim/scenario.h"

#include <sstream>
#include <stdexcept>

#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {

std::vector<Step> parseScenario(std::string_view text) {
    std::vector<Step> steps;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Everything from the first '#' is dropped, even in the middle of a word. A line left
        // blank is skipped but still counted, so step numbers match the file.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Step step{number, {}, {}};
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;) step.args.push_back(word);
        auto verb = verbs().find(step.verb);
        if (verb == verbs().end())
            throw std::invalid_argument("line " + std::to_string(number) + ": unknown step \"" + step.verb +
                                        "\"");
        const Verb& v = verb->second;
        // A fixed verb needs exactly minArgs words and a variadic verb needs at least that many; a
        // variadic verb with minArgs 2 accepts 3.
        if (step.args.size() < v.minArgs || (!v.variadic && step.args.size() > v.minArgs))
            throw std::invalid_argument("line " + std::to_string(number) + ": \"" + step.verb + "\" takes " +
                                        std::to_string(v.minArgs) + (v.variadic ? " or more" : "") +
                                        " arguments");
        steps.push_back(std::move(step));
    }
    return steps;
}

void play(Phone& phone, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        say(Source::scenario, step.verb + (step.args.empty() ? "" : " " + joinedWords(step.args, 0)));
        // This find cannot miss, because parseScenario accepts only registered verbs and the steps
        // must come from it.
        const Verb& verb = verbs().find(step.verb)->second;
        verb.run(phone, step.args);
        // finish runs once per run of same-verb steps; for the steps "a a b" it follows the second
        // "a".
        if (verb.finish && (i + 1 == steps.size() || steps[i + 1].verb != step.verb)) verb.finish(phone);
        phone.reportQueries();
    }
}

}  // namespace sim
