// The first steps: messages and envelopes arriving, chats opened, settings written and read.
#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "host/envelope.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"
#include "platform/text/date_formatter.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// "a,b,c" as an array of strings, or of integers when every item is a whole number ("18003,18000", as the
// attachment order is stored); "-" for an empty list.
objc::Ref<NSArray> listOf(const std::string& value) {
    std::vector<std::string> words;
    std::istringstream parts(value == "-" ? std::string() : value);
    for (std::string part; std::getline(parts, part, ',');) words.push_back(part);
    const bool integers = !words.empty() && std::all_of(words.begin(), words.end(), [](const std::string& w) {
        return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
    std::vector<objc::Ref<>> items;
    for (const std::string& word : words)
        items.push_back(integers ? objc::Ref<>(NSNumber::integer(std::stoll(word)))
                                 : objc::Ref<>(NSString::make(word)));
    return NSArray::make(std::move(items));
}

// "now", or "YYYY-MM-DD HH:MM:SS" on the device's clock and in its time zone.
objc::Ref<NSDate> dateOf(const std::string& value) {
    if (value == "now") return NSDate::now();
    auto seconds = text::DateFormatter("yyyy-MM-dd HH:mm:ss").parse(value);
    if (!seconds) throw std::invalid_argument("a date is now or YYYY-MM-DD HH:MM:SS, not " + value);
    return NSDate::withTimeIntervalSince1970(*seconds);
}

void setSetting(Phone&, const StepArgs& a) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    const std::string &key = a[0], &kind = a[1], value = joinedWords(a, 2);
    if (kind == "bool")
        defaults->setBool(NSString::make(value)->boolValue(), key);
    else if (kind == "int")
        defaults->setInteger(NSString::make(value)->longLongValue(), key);
    else if (kind == "double")
        defaults->setDouble(NSString::make(value)->doubleValue(), key);
    else if (kind == "string")
        defaults->setObject(NSString::make(value), key);
    else if (kind == "list")
        defaults->setObject(listOf(value), key);
    else if (kind == "date")
        defaults->setObject(dateOf(value), key);
    else
        throw std::invalid_argument("a setting is bool, int, double, string, list or date, not " + kind);
    defaults->synchronize();
}

void showSetting(Phone&, const StepArgs& a) {
    objc::Ref<> value = NSUserDefaults::standardUserDefaults()->objectForKey(a[0]);
    std::string text;
    if (!value)
        text = "(absent)";
    else if (auto s = stringValue(value))
        text = "\"" + *s + "\"";
    else if (auto* n = objc::cast<NSNumber>(value.get()))
        text = n->isBoolean() ? (n->boolValue() ? "YES" : "NO") : n->stringValue();
    else
        text = "a " + std::string(objc::className(value));
    say(Source::scenario, a[0] + " = " + text);
}

// What the account page shows, asked of the module's user-information helper by name.
void showAccount(Phone&, const StepArgs&) {
    objc::Class helper = objc::getClass("CSUserInfoHelper");
    if (!helper) {
        say(Source::scenario, "the module has no CSUserInfoHelper");
        return;
    }
    for (const char* field : {"getUserWXID", "getUserNickname", "getUserAliasName", "getUserAvatarURL"})
        say(Source::scenario, std::string(field) + " = \"" +
                                  stringValue(objc::send<objc::Ref<>()>(helper, field)).value_or("") + "\"");
}

// Envelope operations open on worker threads that the clock wakes: the scenario waits, in real time, until
// they have acted, so each open is stamped with the virtual time it was due at.
void awaitOpens(Phone& p, const StepArgs& a) {
    const std::size_t count = countArgument(a[0]);
    if (!p.app().envelopeLogic().waitForOpens(count))
        throw std::runtime_error("expected " + std::to_string(count) +
                                 " envelopes opened in all, the host got " +
                                 std::to_string(p.app().envelopeLogic().opens().size()));
    p.reportOpens();
}

// Operations still waiting out their delays sleep on the clock; the next wait must not move it before they
// started sleeping, or they would wake late.
void awaitSleepers(Phone&, const StepArgs& a) {
    const std::size_t count = countArgument(a[0]);
    dispatch::VirtualClock* clock = dispatch::virtualClockInUse();
    if (!clock || !clock->waitForSleepers(count))
        throw std::runtime_error("expected " + std::to_string(count) +
                                 " envelope operations asleep on the clock");
}

const StepRegistration basicSteps{
    {"wait", {1, false, [](Phone& p, const StepArgs& a) { p.wait(NSString::make(a[0])->doubleValue()); }}},
    {"text",
     {3, true, [](Phone& p, const StepArgs& a) { p.app().addText(origin(a[0], a[1]), joinedWords(a, 2)); }}},
    {"envelope",
     {3, false,
      [](Phone& p, const StepArgs& a) { p.app().addEnvelope(origin(a[0], a[1]), host::envelope(a[2])); }}},
    {"answers",
     {1, false,
      [](Phone& p, const StepArgs& a) {
          static const std::map<std::string, host::AnswerMode, std::less<>> modes = {
              {"openable", host::AnswerMode::openable},
              {"received", host::AnswerMode::alreadyReceived},
              {"taken", host::AnswerMode::allTaken},
              {"no-timing", host::AnswerMode::withoutTimingIdentifier},
              {"not-json", host::AnswerMode::notJSON}};
          auto mode = modes.find(a[0]);
          if (mode == modes.end()) throw std::invalid_argument("unknown answer mode " + a[0]);
          p.app().envelopeLogic().setAnswerMode(mode->second);
      }}},
    {"open",
     {1, false,
      [](Phone& p, const StepArgs& a) {
          openScreen() = p.app().openChat(a[0]);
          say(Source::host,
              "chat screen of " + a[0] + " went through " + joinedWords(openScreen()->lifeCycle, 0));
          p.showScreen();
      }}},
    {"account", {0, false, showAccount}},
    {"close",
     {0, false,
      [](Phone& p, const StepArgs&) {
          if (openScreen()) p.app().closeChat(openScreen());
          openScreen() = nullptr;
      }}},
    {"set", {3, true, setSetting}},
    {"opened", {1, false, awaitOpens}},
    {"asleep", {1, false, awaitSleepers}},
    {"show", {1, false, showSetting}},
};

}  // namespace
}  // namespace sim
