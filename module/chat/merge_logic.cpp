/*
 * Pure merge rules over plain message data. computeFlags links each message to its nearest
 * eligible neighbours and asks canMerge, which compares the senders and checks the time gap
 * against effectiveWindow. The result says whether a row is merged and whether its avatar hides.
 * Row heights follow the spacing sliders through spacingScale and adjustedRowHeight, and nodeIndex
 * turns a table position into an index into the node list.
 */
#include "module/chat/merge_logic.h"

#include <algorithm>
#include <cmath>

namespace zn::merge {
namespace {

// Raw values at or above this are divided by 1000: 1500000000000 becomes 1500000000 seconds, while
// 1500000000 stays as it is.
constexpr std::int64_t kFirstMillisecondValue = 100000000001;
constexpr std::size_t kSampleRun = 20;

bool contains(const std::string& s, std::string_view part) {
    return s.find(part) != std::string::npos;
}
constexpr std::string_view kGroupMark = "@chatroom";

}  // namespace

double effectiveWindow(const Settings& s) {
    // The custom window applies only while custom logic is on and the window is at least 1 second;
    // otherwise 300.
    return s.enableCustomMergeLogic && s.mergeTimeWindow >= 1 ? static_cast<double>(s.mergeTimeWindow)
                                                              : kDefaultWindow;
}

double secondsFromRaw(std::int64_t raw) {
    if (raw <= 0) return 0;
    return raw >= kFirstMillisecondValue ? static_cast<double>(raw) / 1000.0 : static_cast<double>(raw);
}

bool isEligible(const Message& m) {
    return m.type != kNoticeType && !m.sender.empty() && m.time > 0;
}

bool canMerge(const Message* later, const Message* earlier, const Settings& s) {
    if (!s.enableMerge || !later || !earlier) return false;
    if (later->type == kNoticeType || earlier->type == kNoticeType) return false;
    if (later->sender.empty() || later->sender != earlier->sender) return false;
    if (later->time > 0 && earlier->time > 0)
        return std::fabs(later->time - earlier->time) <= effectiveWindow(s);
    return true;  // a missing time never splits a run
}

std::vector<std::optional<Flags>> computeFlags(const std::vector<const Message*>& nodes, const Settings& s) {
    const std::size_t n = nodes.size();
    std::vector<std::optional<Flags>> flags(n);
    std::vector<const Message*> previous(n, nullptr), next(n, nullptr);
    const Message* seen = nullptr;
    // previous and next hold the nearest eligible message on each side, skipping missing and
    // ineligible nodes, so a notice between two messages does not split their run.
    for (std::size_t i = 0; i < n; ++i) {
        previous[i] = seen;
        if (nodes[i] && isEligible(*nodes[i])) seen = nodes[i];
    }
    seen = nullptr;
    for (std::size_t i = n; i-- > 0;) {
        next[i] = seen;
        if (nodes[i] && isEligible(*nodes[i])) seen = nodes[i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Message* m = nodes[i];
        if (!m) continue;
        if (!isEligible(*m)) {
            flags[i] = Flags{};
            continue;
        }
        // A lone node gets no flags at all, unlike an ineligible one, which gets all-false flags.
        if (n < 2) continue;
        bool withPrevious = canMerge(m, previous[i], s);
        bool withNext = canMerge(next[i], m, s);
        // Position 1 hides every avatar that has a follower in the run, leaving it on the last;
        // position 0 leaves it on the first. Take three messages from one sender within the window
        // at position 0: all three are merged, and only the first shows its avatar.
        flags[i] = Flags{.hideAvatar = s.mergedAvatarPosition == 1 ? withNext : withPrevious,
                         .merged = withPrevious || withNext};
    }
    return flags;
}

std::vector<std::size_t> sampledIndexes(std::size_t count) {
    std::vector<std::size_t> indexes;
    auto addRange = [&](std::size_t from, std::size_t length) {
        for (std::size_t i = from; i < std::min(count, from + length); ++i) indexes.push_back(i);
    };
    addRange(0, kSampleRun);
    // For 100 items: 0–19, 40–59, 80–99. Below 22 the middle run starts at 0, and the sort and
    // unique collapse overlaps, so 30 items give 0–29 once and 0 items give none.
    addRange(count < 22 ? 0 : count / 2 - 10, kSampleRun);
    addRange(count - std::min(count, kSampleRun), kSampleRun);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

RowShape shapeOf(const Message* m) {
    if (!m) return {};
    return {.type = m->type,
            .group = m->group,
            .fromGroup = contains(m->from, kGroupMark),
            .toGroup = contains(m->to, kGroupMark)};
}

bool nativeSpacing(const Settings& s) {
    return s.groupSpacingSelf >= 1.0 && s.groupSpacingOther >= 1.0 && s.privateSpacing >= 1.0;
}

double spacingScale(const RowShape& m, const Settings& s) {
    double scale = s.privateSpacing;
    // In a group, a message not from the group but sent to it is one's own and takes the self
    // slider; every other group message takes the other slider.
    if (m.group) scale = !m.fromGroup && m.toGroup ? s.groupSpacingSelf : s.groupSpacingOther;
    return std::clamp(scale, 0.01, 1.0);
}

double spacingScale(const Message* m, const Settings& s) {
    return spacingScale(shapeOf(m), s);
}

double adjustedRowHeight(double height, const RowShape& m, bool lastOfRun, const Settings& s) {
    const double scale = spacingScale(m, s);
    const double base = std::min(10 - 10 * scale, 2.5);
    const bool othersInGroup = m.group && m.fromGroup;
    // At scale 0.5, another member's group message gets a base of 2.5 and a reduce of 10.5. At
    // scale 1.0 both are 0, so the height is unchanged.
    const double reduce = othersInGroup && scale < 0.999 ? (1 - scale) * 16 + base : base;
    if (lastOfRun) return height - std::min(reduce, 1.0);
    // A row that is not last loses up to 30 points but keeps at least 44 in a group, 34 in a
    // private chat.
    if (reduce > 0) return std::max(height - std::min(reduce, 30.0), m.group ? 44.0 : 34.0);
    return height;
}

double mergedRowHeight(double height, const RowShape& m, bool lastOfRun, const Settings& s) {
    if (m.type != kTextType) return height;
    // Taking the minimum keeps a merged row from ever growing.
    return std::min(height, adjustedRowHeight(height, m, lastOfRun, s));
}

double mergedRowHeight(double height, const Message* m, bool lastOfRun, const Settings& s) {
    return m ? mergedRowHeight(height, shapeOf(m), lastOfRun, s) : height;
}

long nodeIndex(long section, long row, long count, const TableQueries& table) {
    if (count < 1) return kNotFound;
    // A section per node, told by the controller's one row or by the table's count of sections; the
    // controller is asked first, as its answer is the one at hand while the table is measuring itself.
    const bool sectionInRange = section >= 0 && section < count;
    if (sectionInRange && (table.rowsFromController(section) == 1 || table.sections() == count))
        return section;
    long sum = 0;
    // Sums the rows of the earlier sections, counting a failed or negative count as 0, and stops
    // once the sum reaches count. Section 1, row 2, with 3 rows in section 0, gives node 5.
    for (long s = 0; s < section && sum < count; ++s) sum += std::max(0L, table.rowsInTable(s).value_or(0));
    if (sum + row < count && sum + row >= 0) return sum + row;
    // Last resort: the row alone, when it fits within count.
    if (row >= 0 && row < count) return row;
    return kNotFound;
}

}  // namespace zn::merge
