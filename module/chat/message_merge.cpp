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

// What the row and header hooks read of one node, taken from the flags when they were last checked.
struct NodeRow {
    bool merged = false;
    bool nextMerges = false;  // the node right after this one continues its run
    merge::RowShape shape;    // what the heights read of the node's message, when merged
};

// What a table keeps of the list its flags belong to: the signature, and the flags row by row, so the hooks
// that run on every row of a layout pass read a vector instead of the host's objects.
class TableMerge : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<TableMerge>("WMMMergeSignature", objc::rootClass()).get();
        return cls;
    }
    objc::Ref<NSDictionary> signature;
    SignatureInputs inputs;
    std::vector<NodeRow> rows;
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

// The messages of a list and what merging reads of them, index by index.
struct ListMessages {
    std::vector<objc::Ref<>> messages;
    std::vector<const Message*> facts;
};
ListMessages messagesOf(const NSArray* list) {
    const std::size_t n = list->count();
    ListMessages l{std::vector<objc::Ref<>>(n), std::vector<const Message*>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        l.messages[i] = merge::messageOfNode(list->items()[i].get());
        l.facts[i] = merge::messageFacts(l.messages[i].get());
    }
    return l;
}

// The flags worked out over the whole list and attached to its messages.
void attachNewFlags(const ListMessages& l) {
    passes.fetch_add(1, std::memory_order_relaxed);
    const auto flags = merge::computeFlags(l.facts, settings());
    for (std::size_t i = 0; i < l.messages.size(); ++i)
        if (l.messages[i] && flags[i]) merge::attachFlags(l.messages[i].get(), *flags[i]);
}

// The rows as the hooks would read them off the messages: the merged flag attached, and whether the very
// next node continues the run.
std::vector<NodeRow> rowsOf(const ListMessages& l) {
    const std::size_t n = l.messages.size();
    std::vector<NodeRow> rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!l.messages[i] || !merge::attachedFlags(l.messages[i].get()).merged) continue;
        rows[i].merged = true;
        rows[i].nextMerges = i + 1 < n && merge::canMerge(l.facts[i + 1], l.facts[i], settings());
        rows[i].shape = merge::shapeOf(l.facts[i]);
    }
    return rows;
}

// The table's state for this list: the signature checked, the flags worked out again when it changed.
TableMerge* checkedState(const NSArray* list, objc::Object* table) {
    const SignatureInputs inputs = inputsOf(list);
    auto* kept = objc::cast<TableMerge>(objc::getAssociatedObject(table, &kSignatureKey).get());
    if (kept && kept->inputs == inputs) return kept;
    objc::Ref<NSDictionary> signature = buildSignature(list, merge::sampledIndexes(list->count()));
    const ListMessages messages = messagesOf(list);
    if (kept && kept->signature->isEqualToDictionary(signature.get())) {
        // The same flags hold; the rows follow the list's own objects.
        kept->inputs = inputs;
        kept->rows = rowsOf(messages);
        return kept;
    }
    auto made = objc::cast<TableMerge>(TableMerge::staticClass()->createInstance());
    made->signature = signature;
    made->inputs = inputs;
    objc::setAssociatedObject(table, &kSignatureKey, made.get());
    attachNewFlags(messages);
    made->rows = rowsOf(messages);
    return made.get();
}

// The table whose flags were checked last and what the check left. A table asks for its sections' rows
// before their heights, so a layout pass checks the signature in full on its first section, and the hooks
// on every row after it read this while the settings stay the same. Main thread only, as layout is.
struct LastCheck {
    const objc::Object* table = nullptr;
    objc::Ref<TableMerge> state;
    // The controller's row count for the section the table asked about last since the check: a row's
    // height is asked right after, and its node index needs the same count.
    const objc::Object* controller = nullptr;
    long section = -1, rows = 0;
};
LastCheck& lastCheck() {
    static auto* const kept = new LastCheck;  // never torn down: layout may run while the process ends
    return *kept;
}

// The flags of the list, checked against the table's signature (always worked out again without a table).
const TableMerge* computeFlags(const NSArray* list, objc::Object* table) {
    LastCheck& last = lastCheck();
    if (last.table == table) last = {};
    if (!list || list->count() == 0) return nullptr;
    if (!table) {
        attachNewFlags(messagesOf(list));
        return nullptr;
    }
    TableMerge* state = checkedState(list, table);
    last = {table, state};
    return state;
}

// What the last check of this table left, while the settings are those it was made with.
const TableMerge* lastCheckOf(const objc::Object* table) {
    const LastCheck& last = lastCheck();
    const bool current = table && last.table == table &&
                         last.state->inputs.settingsGeneration == WMMConfig::shared().generation();
    return current ? last.state.get() : nullptr;
}

// The table's state for the controller's list: checked in full, or what the last check of this table left.
const TableMerge* stateFor(objc::Object* controller, objc::Object* table, bool fullCheck) {
    if (!fullCheck)
        if (const TableMerge* state = lastCheckOf(table)) return state;
    return computeFlags(merge::nodesOfController(controller).get(), table);
}

objc::Slot<long(objc::id, long)> previousRows;

long nodeIndex(objc::Object* controller, objc::Object* table, long section, long row, long count) {
    merge::TableQueries queries{
        .sections = [&] { return guardedCall<long>(table, kNumberOfSections); },
        .rowsInTable = [&](long s) { return guardedCall<long>(table, kRowsInSection, s); },
        .rowsFromController =
            [&](long s) {
                const LastCheck& last = lastCheck();
                if (last.table == table && last.controller == controller && last.section == s)
                    return std::optional<long>(last.rows);
                std::optional<long> rows;
                if (previousRows)
                    objc::guard([&] { rows = previousRows(controller, kControllerRows, table, s); });
                return rows;
            },
    };
    return merge::nodeIndex(section, row, count, queries);
}

// The merged node at a table position, with its index and whether it ends its list; nothing when the node
// is not merged. `fullCheck`: the signature is checked first, else what the last check left is read while
// the list and the settings are the same.
struct MergedRow {
    const NodeRow* node = nullptr;
    bool lastNode = false;
};
std::optional<MergedRow> mergedRow(objc::Object* controller, objc::Object* table, long section, long row,
                                   bool fullCheck) {
    const TableMerge* state = stateFor(controller, table, fullCheck);
    if (!state || state->rows.size() < 2) return std::nullopt;
    const auto n = static_cast<long>(state->rows.size());
    const long index = nodeIndex(controller, table, section, row, n);
    // The table's queries may lay it out again and check the flags: the state is taken again after them.
    state = stateFor(controller, table, false);
    if (!state || index == merge::kNotFound || index >= static_cast<long>(state->rows.size()))
        return std::nullopt;
    const NodeRow& node = state->rows[static_cast<std::size_t>(index)];
    if (!node.merged) return std::nullopt;
    return MergedRow{&node, index == static_cast<long>(state->rows.size()) - 1};
}

long rowsInSection(objc::Object* self, objc::SEL cmd, objc::Object* table, long section) {
    objc::guard([&] { stateFor(self, table, section == 0); });
    const long rows = previousRows(self, cmd, table, section);
    if (LastCheck& last = lastCheck(); last.table == table) {
        last.controller = self;
        last.section = section;
        last.rows = rows;
    }
    return rows;
}

objc::Slot<double(objc::id, objc::id)> previousRowHeight;
double rowHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    double height = previousRowHeight(self, cmd, table, path);
    if (!settings().enableMerge || merge::nativeSpacing(settings())) return height;
    auto* at = objc::cast<NSIndexPath>(path);
    if (!at) return height;
    objc::guard([&] {
        if (auto row = mergedRow(self, table, at->section(), at->row(), true)) {
            const bool last = row->lastNode || !row->node->nextMerges;
            height = merge::mergedRowHeight(height, row->node->shape, last, settings());
        }
    });
    return height;
}

objc::Slot<double(objc::id, objc::id)> previousEstimate;
double estimatedRowHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    double height = previousEstimate(self, cmd, table, path);
    // At native spacing a merged estimate only rises to its floor.
    if (!settings().enableMerge || (merge::nativeSpacing(settings()) && height >= 14.0)) return height;
    auto* at = objc::cast<NSIndexPath>(path);
    if (!at) return height;
    objc::guard([&] {
        auto row = mergedRow(self, table, at->section(), at->row(), false);
        if (!row || !row->node->nextMerges || row->node->shape.type != merge::kTextType) return;
        height = std::max(merge::mergedRowHeight(height, row->node->shape, false, settings()), 14.0);
    });
    return height;
}

// The merged message whose section this is, for the header hooks.
const merge::RowShape* mergedSection(objc::Object* self, objc::Object* table, long section) {
    if (!settings().enableMerge || section == 0) return nullptr;
    auto row = mergedRow(self, table, section, 0, false);
    return row ? &row->node->shape : nullptr;
}

objc::Slot<double(objc::id, long)> previousHeaderHeight;
double headerHeight(objc::Object* self, objc::SEL cmd, objc::Object* table, long section) {
    double height = previousHeaderHeight(self, cmd, table, section);
    if (height == 10.0 && merge::nativeSpacing(settings())) return height;  // what a merged header gets too
    objc::guard([&] {
        if (const merge::RowShape* m = mergedSection(self, table, section))
            height = 10.0 * merge::spacingScale(*m, settings());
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
        // The cells are laid out after their table, whose layout pass has just checked the flags.
        if (!lastCheckOf(table)) {
            objc::Ref<NSArray> list = merge::nodesOfDataSource(table->dataSource().get());
            if (list && list->count() >= 2) computeFlags(list.get(), table);
        }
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
