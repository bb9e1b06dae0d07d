// The attachment panel's frames, first as the bare host computes them, then with the module's custom grid,
// order and hidden buttons; and a layout pass of the chat's input tool view with the module's input-box
// styling off and with every style switch on.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "bench/ratio_reporter.h"
#include "host/attachment_panel.h"
#include "host/chat_screen.h"
#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/services/color_archive.h"

namespace {

// Made on the first call and kept for the whole process, never deleted here, so every benchmark in
// this file drives the same host.
host::Host& app() {
    static host::Host& running = *new host::Host();
    return running;
}

// Set only after a successful load and never reset, so the bare-host benchmark is valid only while
// it is still false; it is registered first so that it runs before any benchmark that loads the
// module.
bool moduleLoaded = false;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// The chat and its attachment controller are opened once, on the first call, and stay open; every
// later call returns the same panel, so all three frame benchmarks measure one panel.
host::SelectAttachmentView& panel() {
    static objc::Ref<host::BaseMsgContentViewController> chat = app().openChat("wxid_chen02");
    static objc::Ref<host::SelectAttachmentViewController> controller =
        host::SelectAttachmentViewController::openIn(chat.get());
    return *controller->panel();
}

// Every button's frame once, as one layout pass asks for them.
void frames(benchmark::State& state) {
    host::SelectAttachmentView& p = panel();
    // Sent by selector through message dispatch, so once the module is loaded the timed call is
    // whatever implementation then answers the selector.
    const objc::SEL frameAt = objc::sel("calculateEmoticonViewFrameAtIndex:forViewWidth:");
    const long buttons = static_cast<long>(p.buttons().size());
    const double width = p.bounds().size.width;
    for (auto _ : state)
        for (long i = 0; i < buttons; ++i)
            benchmark::DoNotOptimize(objc::send<CGRect(long, double)>(&p, frameAt, i, width));
    // Items are frames, not passes: with 13 buttons and 1,000 iterations it reports 13,000, which
    // makes the ratio below a per-button one.
    state.SetItemsProcessed(state.iterations() * buttons);
}

void AttachmentFramesBareHost(benchmark::State& state) {
    if (moduleLoaded)
        return state.SkipWithError("the module is loaded already: the bare host must run first");
    frames(state);
}
BENCHMARK(AttachmentFramesBareHost);

// Loads the module at most once; a failed load leaves the flag false, skips the benchmark with the
// loader's message and lets the next benchmark try again. The host is made before the module goes
// in, and RTLD_NOW makes unresolved symbols fail here rather than at a later call.
bool loadModule(benchmark::State& state) {
    if (moduleLoaded) return true;
    app();
    if (!dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL)) {
        state.SkipWithError(dlerror());
        return false;
    }
    moduleLoaded = true;
    return true;
}

// The least a hooked frame costs: the module's hook with the custom layout off, passing the call on.
void AttachmentFramesHookedLayoutOff(benchmark::State& state) {
    if (!loadModule(state)) return;
    // The hook stays in the path but hands the call on, so the difference from the bare host is
    // the hook alone.
    defaults().setBool(false, "com.zephyrnook.attachmentLayout.enabled");
    frames(state);
}
BENCHMARK(AttachmentFramesHookedLayoutOff);

void AttachmentFramesCustom(benchmark::State& state) {
    if (!loadModule(state)) return;
    // Written before the chat opens below: a grid of 4 columns with spacing 6, a custom order and
    // two hidden buttons.
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.enabled");
    defaults().setInteger(4, "com.zephyrnook.attachmentLayout.columns");
    defaults().setFloat(6, "com.zephyrnook.attachmentLayout.spacing");
    defaults().setBool(true, "com.zephyrnook.attachmentLayout.private.sort.enabled");
    // Ids are stored as NSNumber objects in NSArray values; both hidden ids are also in the order
    // list of 13.
    std::vector<objc::Ref<>> order, hidden{NSNumber::integer(18005), NSNumber::integer(18011)};
    for (long id :
         {18003, 18000, 18001, 18002, 18004, 18005, 18006, 18007, 18008, 18009, 18010, 18011, 18012})
        order.push_back(NSNumber::integer(id));
    defaults().setObject(NSArray::make(order).get(), "com.zephyrnook.attachmentLayout.private.sort.order");
    defaults().setObject(NSArray::make(hidden).get(),
                         "com.zephyrnook.attachmentLayout.private.hidden.buttons");
    // The chat's kind is taken as the screen appears.
    objc::Ref<host::BaseMsgContentViewController> chat = app().openChat("wxid_zhao03");
    frames(state);
    // Closed after the timed loop, so it is not left open for later benchmarks.
    app().closeChat(chat.get());
}
BENCHMARK(AttachmentFramesCustom);

void toolLayout(benchmark::State& state, bool styled) {
    if (!loadModule(state)) return;
    // All four switches take the same value, while the colours and alpha below are written in both
    // runs, so the two runs differ only in the switches.
    for (const char* key : {"com.zephyrnook.inputText.enabled", "com.zephyrnook.inputText.roundedCorners",
                            "com.zephyrnook.inputText.border.enabled", "com.zephyrnook.inputText.bold"})
        defaults().setBool(styled, key);
    defaults().setObject(archivedColorData({0.9, 0.2, 0.3, 1}).get(), "com.zephyrnook.inputText.color");
    defaults().setObject(archivedColorData({0.1, 0.2, 0.9, 1}).get(),
                         "com.zephyrnook.inputText.border.color");
    defaults().setFloat(0.7f, "com.zephyrnook.inputText.alpha");
    objc::Ref<host::BaseMsgContentViewController> chat = app().openChat("wxid_chen02");
    host::MMInputToolView* tool = chat->inputToolView();
    // layoutSubviews is sent directly on each iteration, so a full layout runs every time instead
    // of only when the view is marked as needing one.
    const objc::SEL layout = objc::sel("layoutSubviews");
    for (auto _ : state) objc::send<void>(tool, layout);
    app().closeChat(chat.get());
}

void InputToolLayoutStylingOff(benchmark::State& state) {
    toolLayout(state, false);
}
BENCHMARK(InputToolLayoutStylingOff);

void InputToolLayoutEveryStyleOn(benchmark::State& state) {
    toolLayout(state, true);
}
BENCHMARK(InputToolLayoutEveryStyleOn);

[[maybe_unused]] const bool ratios =
    bench::compare("AttachmentFramesCustom", "AttachmentFramesBareHost", "<= 1.5x per button") &&
    bench::compare("AttachmentFramesHookedLayoutOff", "AttachmentFramesBareHost",
                   "none, the floor any hook of it sets") &&
    bench::compare("InputToolLayoutEveryStyleOn", "InputToolLayoutStylingOff", "<= 1.3x");

}  // namespace
