// The song card: service hosts routed to loopback, the host's song requester, and the song-card editor.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "host/song_requester.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"
#include "platform/network/transfer_settings.h"
#include "platform/uikit/button.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/segmented_control.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_screen.h"
#include "platform/uikit/text_field.h"
#include "sim/song_service.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// Connections to the host in args[0] go to args[1] from here on.
void route(Phone&, const StepArgs& args) {
    network::routeHost(args[0], args[1]);
    say(Source::device, "connections to " + args[0] + " go to " + args[1]);
}

void songHosts(Phone&, const StepArgs&) {
    // Anything other than an NSArray in reply is reported as the module lacking the card, not as a
    // failure.
    auto markers = objc::send<objc::Ref<>>(objc::getClass("CSSongCoverURLProtocol"), "endpointMarkers");
    auto* list = objc::cast<NSArray>(markers.get());
    if (!list) {
        say(Source::module, "no song-search markers: the module lacks the song card");
        return;
    }
    for (const auto& marker : list->items()) say(Source::module, stringValue(marker.get()).value_or(""));
}

void song(Phone&, const StepArgs& args) {
    songServiceAddress();
    say(Source::host, "song request: GET " + args[0]);
    std::optional<host::SongReply> reply;
    // The callback stores the reply; the loop below is what lets it arrive.
    host::requestSong(args[0], [&reply](host::SongReply got) { reply = std::move(got); });
    // The network runs in real time; the clock stands still meanwhile, as a quick answer takes no time.
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Draining the main queue each pass lets a reply delivered there land; the 1 ms sleep keeps
    // the loop from spinning, and after 30 real seconds the step reports no answer rather than
    // throwing.
    while (!reply && std::chrono::steady_clock::now() < patience) {
        dispatch::drainMainQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!reply) {
        say(Source::host, "song request: no answer");
        return;
    }
    // What the service last served prints before the requester's view, so both sides of the
    // exchange show.
    const ServedAnswer served = lastServedAnswer();
    say(Source::device, "the service answered " + served.target + ": " + served.body);
    // A non-empty error ends the step before status and body print.
    if (!reply->error.empty()) {
        say(Source::host, "song request failed: " + reply->error);
        return;
    }
    say(Source::host, "the requester got " + std::to_string(reply->status) + ": " + reply->body);
    // A successful reply may still carry no card.
    if (reply->card)
        say(Source::host, "card at the top of the chat: 《" + reply->card->title + "》 " +
                              reply->card->singer + " · cover " + reply->card->cover);
    else
        say(Source::host, "no song card shown");
}

// "await TEXT": the person waits until TEXT shows. What comes over the network comes in real time; the
// clock stands still meanwhile, as a quick answer takes no time.
void await(Phone&, const StepArgs& args) {
    const std::string text = joinedWords(args, 0);
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Unlike song, running out of patience here throws and fails the scenario.
    while (!uikit::testing::viewShowing(text)) {
        if (std::chrono::steady_clock::now() > patience)
            throw std::runtime_error("\"" + text + "\" did not show within 30 seconds");
        dispatch::drainMainQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    say(Source::device, "shows \"" + text + "\"");
}

void printEditor(UIViewController* editor) {
    say(Source::module, "screen \"" + editor->title() + "\"");
    const auto& parts = editor->view()->subviews();
    // Relies on subview order: the first is the preview card, whose non-empty labels print; the
    // rest print as field, button, segmented control or non-empty label, checked in that order,
    // and anything else is skipped.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        UIView* view = parts[i].get();
        if (i == 0) {  // the preview card
            for (const auto& line : view->subviews())
                if (auto* label = objc::cast<UILabel>(line.get()); label && !label->text().empty())
                    say(Source::module, "  preview: " + label->text());
        } else if (auto* field = objc::cast<UITextField>(view)) {
            say(Source::module, "  field [" + field->placeholder() + "] " + field->text());
        } else if (auto* button = objc::cast<UIButton>(view)) {
            say(Source::module, "  button [" + button->currentTitle() + "]");
        } else if (auto* control = objc::cast<UISegmentedControl>(view)) {
            say(Source::module, "  segments, chosen " + std::to_string(control->selectedSegmentIndex()));
        } else if (auto* label = objc::cast<UILabel>(view); label && !label->text().empty()) {
            say(Source::module, "  " + label->text());
        }
    }
}

void openSongCardEditor(Phone& phone) {
    songServiceAddress();
    objc::Class editorClass = objc::getClass("CSSongCardEditViewController");
    // Checks the class for the class method; a missing editor is reported, not thrown.
    if (!objc::respondsToSelector(editorClass, objc::sel("showEditor"))) {
        say(Source::module, "the module has no song-card editor");
        return;
    }
    objc::send<void>(editorClass, "showEditor");
    // The empty wait runs queued work so the presented editor is on top.
    phone.wait(0);
    // The editor is expected wrapped in a navigation controller on top; anything else reads as not
    // opened.
    auto container = objc::cast<UINavigationController>(uikit::testing::topController());
    if (!container) {
        say(Source::module, "the editor did not open");
        return;
    }
    printEditor(container->topViewController());
}

// await is the only step here whose words are joined back into one text, and the only one flagged
// true.
const StepRegistration songCardSteps{
    {"route", {2, false, route}},
    {"songhosts", {0, false, songHosts}},
    {"song", {1, false, song}},
    {"await", {1, true, await}},
};
// Registers the song-card editor as the page "songcard".
const PageRegistration songCardPage{"songcard", openSongCardEditor};

}  // namespace
}  // namespace sim
