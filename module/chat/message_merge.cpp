// Message merge on the chat screen: the flags worked out once per change of the node list or the settings,
// then read by the row, header and cell hooks.
#include "module/chat/message_merge.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "module/chat/merge_config.h"
#include "module/chat/merge_hiding.h"
#include "module/chat/merge_messages.h"
#include "module/core/host/host_access.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/table_view.h"

namespace zn {
namespace {

using merge::Message;
using merge::Settings;

std::atomic<std::uint64_t> passes{0};
const char kSignatureKey = 0;
const objc::SEL kNumberOfSections = objc::sel("numberOfSections");
const objc::SEL kRowsInSection = objc::sel("numberOfRowsInSection:");
const objc::SEL kControllerRows = objc::sel("tableView:numberOfRowsInSection:");

const Settings& settings() {
    return WMMConfig::shared().settings();
}

// What the last signature was built from. When the list, its sampled nodes and the settings are the same
// objects and values, the signature would come out the same, so it is not built again.
struct SignatureInputs {
    const NSArray* list = nullptr;
    std::size_t count = 0;
    std::uint64_t settingsGeneration = 0;
    std::size_t sampledNodes = 0;  // a hash of the sampled nodes' identities
    friend bool operator==(const SignatureInputs&, const SignatureInputs&) = default;
};

class MergeSignature : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<MergeSignature>("WMMMergeSignature", objc::rootClass()).get();
        return cls;
    }
    objc::Ref<NSDictionary> signature;
    SignatureInputs inputs;
};

// Over the sampled ranges as they come (an index in two ranges counts twice), without building the list.
SignatureInputs inputsOf(const NSArray* list) {
    const std::size_t n = list->count();
    std::size_t hash = 0;
    auto add = [&](std::size_t from) {
        for (std::size_t i = from; i < std::min(n, from + 20); ++i)
            hash = hash * 1000003u ^ std::hash<const void*>{}(list->items()[i].get());
    };
    add(0);
    add(n < 22 ? 0 : n / 2 - 10);
    add(n - std::min<std::size_t>(n, 20));
    return {list, n, WMMConfig::shared().generation(), hash};
}

const Message* factsAt(const NSArray* list, std::size_t i) {
    return merge::messageFacts(merge::messageOfNode(list->items()[i].get()).get());
}

objc::Ref<NSDictionary> buildSignature(const NSArray* list, const std::vector<std::size_t>& sampled) {
    const Settings& s = settings();
    const std::size_t n = list->count();
    const Message* first = factsAt(list, 0);
    const Message* middle = factsAt(list, n / 2);
    const Message* last = factsAt(list, n - 1);
    long eligible = 0;
    for (std::size_t i : sampled) {
        const Message* m = factsAt(list, i);
        eligible += m && m->type != merge::kNoticeType && m->time > 0;
    }
    auto time = [](const Message* m) { return NSNumber::real(m ? m->time : 0); };
    auto sender = [](const Message* m) { return NSString::make(m ? m->sender : std::string()); };
    auto type = [](const Message* m) { return m ? std::to_string(m->type) : std::string("x"); };
    auto entry = [](const char* key, objc::Ref<> value) {
        return NSDictionary::Entry{NSString::make(key), value};
    };
    return NSDictionary::make({
        entry("count", NSNumber::integer(static_cast<long long>(n))),
        entry("first", time(first)),
        entry("last", time(last)),
        entry("mid", time(middle)),
        entry("firstSender", sender(first)),
        entry("lastSender", sender(last)),
        entry("midSender", sender(middle)),
        entry("enableMerge", NSNumber::boolean(s.enableMerge)),
        entry("hideLeftAvatar", NSNumber::boolean(s.hideLeftAvatar)),
        entry("hideRightAvatar", NSNumber::boolean(s.hideRightAvatar)),
        entry("groupSpacingSelf", NSNumber::real(s.groupSpacingSelf)),
        entry("groupSpacingOther", NSNumber::real(s.groupSpacingOther)),
        entry("privateSpacing", NSNumber::real(s.privateSpacing)),
        entry("avatarOnLast", NSNumber::boolean(s.mergedAvatarPosition == 1)),
        entry("mergeWindow", NSNumber::real(merge::effectiveWindow(s))),
        entry("customLogic", NSNumber::boolean(s.enableCustomMergeLogic)),
        entry("eligibleCount", NSNumber::integer(eligible)),
        entry("sampledTypes", NSString::make(type(first) + "," + type(middle) + "," + type(last))),
    });
}

// Whether the table's flags are still those of this list; records the list's signature when they are not.
bool signatureUnchanged(const NSArray* list, objc::Object* table) {
    const SignatureInputs inputs = inputsOf(list);
    auto* kept = objc::cast<MergeSignature>(objc::getAssociatedObject(table, &kSignatureKey).get());
    if (kept && kept->inputs == inputs) return true;
    objc::Ref<NSDictionary> signature = buildSignature(list, merge::sampledIndexes(list->count()));
    if (kept && kept->signature->isEqualToDictionary(signature.get())) {
        kept->inputs = inputs;
        return true;
    }
    auto made = objc::cast<MergeSignature>(MergeSignature::staticClass()->createInstance());
    made->signature = signature;
    made->inputs = inputs;
    objc::setAssociatedObject(table, &kSignatureKey, made.get());
    return false;
}

void computeFlags(const NSArray* list, objc::Object* table) {
    if (!list || list->count() == 0) return;
    if (table && signatureUnchanged(list, table)) return;
    passes.fetch_add(1, std::memory_order_relaxed);
    const std::size_t n = list->count();
    std::vector<objc::Ref<>> messages(n);
    std::vector<const Message*> facts(n);
    for (std::size_t i = 0; i < n; ++i) {
        messages[i] = merge::messageOfNode(list->items()[i].get());
        facts[i] = merge::messageFacts(messages[i].get());
    }
    const auto flags = merge::computeFlags(facts, settings());
    for (std::size_t i = 0; i < n; ++i)
        if (messages[i] && flags[i]) merge::attachFlags(messages[i].get(), *flags[i]);
}

objc::Slot<long(objc::id, long)> previousRows;

long nodeIndex(objc::Object* controller, objc::Object* table, const NSIndexPath* path, long count) {
    if (!path) return merge::kNotFound;
    merge::TableQueries queries{
        .sections = [&] { return guardedCall<long>(table, kNumberOfSections); },
        .rowsInTable = [&](long section) { return guardedCall<long>(table, kRowsInSection, section); },
        .rowsFromController =
            [&](long section) {
                std::optional<long> rows;
                if (previousRows)
                    objc::guard([&] { rows = previousRows(controller, kControllerRows, table, section); });
                return rows;
            },
    };
    return merge::nodeIndex(path->section(), path->row(), count, queries);
}

// The merged message at a table position, with its list and index; nothing when it is not merged.
struct MergedRow {
    objc::Ref<NSArray> list;
    long index = merge::kNotFound;
    const Message* message = nullptr;
};
std::optional<MergedRow> mergedRow(objc::Object* controller, objc::Object* table, const NSIndexPath* path) {
    objc::Ref<NSArray> list = merge::nodesOfController(controller);
    if (!list || list->count() < 2) return std::nullopt;
    const long n = static_cast<long>(list->count());
    const long index = nodeIndex(controller, table, path, n);
    if (index == merge::kNotFound || index >= n) return std::nullopt;
    objc::Ref<> message = merge::messageOfNode(list->items()[static_cast<std::size_t>(index)].get());
    if (!message || !merge::attachedFlags(message.get()).merged) return std::nullopt;
    return MergedRow{list, index, merge::messageFacts(message.get())};
}

bool nextMergesWith(const MergedRow& row) {
    if (row.index + 1 >= static_cast<long>(row.list->count())) return false;
    return merge::canMerge(factsAt(row.list.get(), static_cast<std::size_t>(row.index + 1)), row.message,
                           settings());
}

long rowsInSection(objc::Object* self, objc::SEL cmd, objc::Object* table, long section) {
    objc::guard([&] { computeFlags(merge::nodesOfController(self).get(), table); });
    return previousRows(self, cmd, table, section);
}

objc::Slot<double(objc::id, objc::id)> previousRowHeight;
double rowHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    double height = previousRowHeight(self, cmd, table, path);
    if (!settings().enableMerge) return height;
    objc::guard([&] {
        computeFlags(merge::nodesOfController(self).get(), table);
        if (auto row = mergedRow(self, table, objc::cast<NSIndexPath>(path))) {
            const bool last =
                row->index == static_cast<long>(row->list->count()) - 1 || !nextMergesWith(*row);
            height = merge::mergedRowHeight(height, row->message, last, settings());
        }
    });
    return height;
}

objc::Slot<double(objc::id, objc::id)> previousEstimate;
double estimatedRowHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    double height = previousEstimate(self, cmd, table, path);
    if (!settings().enableMerge) return height;
    objc::guard([&] {
        computeFlags(merge::nodesOfController(self).get(), table);
        auto row = mergedRow(self, table, objc::cast<NSIndexPath>(path));
        if (!row || !nextMergesWith(*row) || !row->message || row->message->type != merge::kTextType) return;
        height = std::max(merge::mergedRowHeight(height, row->message, false, settings()), 14.0);
    });
    return height;
}

// The merged message whose section this is, for the header hooks.
const Message* mergedSection(objc::Object* self, objc::Object* table, long section) {
    if (!settings().enableMerge || section == 0) return nullptr;
    auto row = mergedRow(self, table, NSIndexPath::make(0, section).get());
    return row ? row->message : nullptr;
}

objc::Slot<double(objc::id, long)> previousHeaderHeight;
double headerHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, long section) {
    double height = previousHeaderHeight(self, cmd, table, section);
    objc::guard([&] {
        if (const Message* m = mergedSection(self, table, section))
            height = 10.0 * merge::spacingScale(m, settings());
    });
    return height;
}

objc::Slot<objc::Ref<>(objc::id, long)> previousHeaderView;
objc::Ref<> headerView(objc::Object* self, objc::SEL cmd, objc::Object* table, long section) {
    objc::Ref<> view = previousHeaderView(self, cmd, table, section);
    objc::guard([&] {
        if (!mergedSection(self, table, section)) return;
        auto clear = UIView::make();
        clear->setBackgroundColor(UIColor::named("clearColor"));
        view = clear;
    });
    return view;
}

objc::Slot<double(objc::id, long)> previousFooterHeight;
double footerHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, long section) {
    return previousFooterHeight(self, cmd, table, section);
}

UITableView* enclosingTable(UIView* view) {
    for (UIView* v = view; v; v = v->superview().get())
        if (auto* table = objc::cast<UITableView>(v)) return table;
    return nullptr;
}

objc::Slot<void()> previousLayout;
void cellLayoutSubviews(objc::Object* self, objc::SEL cmd) {
    previousLayout(self, cmd);
    auto* cell = objc::cast<UIView>(self);
    if (!cell) return;
    objc::guard([&] {
        const Settings& s = settings();
        if (!s.enableMerge) return merge::applyHiding(cell, false, s);
        UITableView* table = enclosingTable(cell);
        if (!table) return;
        objc::Ref<NSArray> list = merge::nodesOfDataSource(table->dataSource().get());
        if (list && list->count() >= 2) computeFlags(list.get(), table);
        if (objc::Ref<> message = merge::messageOfCell(cell))
            merge::applyHiding(cell, merge::attachedFlags(message.get()).hideAvatar, s);
    });
}

}  // namespace

std::uint64_t merge::flagPasses() {
    return passes.load(std::memory_order_relaxed);
}

void installMessageMerge() {
    WMMConfig::shared();
    constexpr const char* kScreen = "BaseMsgContentViewController";
    objc::hookMessage("BaseMessageCellView", "layoutSubviews", cellLayoutSubviews, previousLayout);
    objc::hookMessage(kScreen, "tableView:numberOfRowsInSection:", rowsInSection, previousRows);
    objc::hookMessage(kScreen, "tableView:viewForHeaderInSection:", headerView, previousHeaderView);
    objc::hookMessage(kScreen, "tableView:heightForHeaderInSection:", headerHeight, previousHeaderHeight);
    objc::hookMessage(kScreen, "tableView:heightForFooterInSection:", footerHeight, previousFooterHeight);
    objc::hookMessage(kScreen, "tableView:estimatedHeightForRowAtIndexPath:", estimatedRowHeight,
                      previousEstimate);
    objc::hookMessage(kScreen, "tableView:heightForRowAtIndexPath:", rowHeight, previousRowHeight);
}

}  // namespace zn
