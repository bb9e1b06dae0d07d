#pragma once
// Message merge as plain data: which messages of a chat form runs, which of them hide their avatar, how
// much a merged row shrinks, and which table rows map onto which message nodes. No runtime here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zn::merge {

inline constexpr unsigned kNoticeType = 10000;  // the module's own notices stand outside every run
inline constexpr unsigned kTextType = 1;
inline constexpr double kDefaultWindow = 300;

struct Settings {
    bool enableMerge = true;
    double groupSpacingSelf = 1.0, groupSpacingOther = 1.0, privateSpacing = 1.0;
    bool hideLeftAvatar = false, hideRightAvatar = false;
    std::int64_t mergedAvatarPosition = 0;  // 0 first of a run, 1 last
    bool enableCustomMergeLogic = true;
    std::int64_t mergeTimeWindow = 300;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// What merging reads of one message.
struct Message {
    unsigned type = 0;
    std::string from, to;
    std::string sender;  // the group member for a group message, else `from`
    double time = 0;     // seconds; 0 when unknown
    bool group = false;
};

struct Flags {
    bool hideAvatar = false;
    bool merged = false;
};

double effectiveWindow(const Settings& s);
// Seconds from a raw time value: a millisecond value is brought down to seconds.
double secondsFromRaw(std::int64_t raw);
bool isEligible(const Message& m);
// Whether `later` continues a run that `earlier` belongs to.
bool canMerge(const Message* later, const Message* earlier, const Settings& s);

// Flags for every node (nothing for a node without a message).
std::vector<std::optional<Flags>> computeFlags(const std::vector<const Message*>& nodes, const Settings& s);

// The indexes whose messages the signature samples: the first 20, 20 around the middle, the last 20.
std::vector<std::size_t> sampledIndexes(std::size_t count);

// What row heights and header spacing read of a message: its kind and where it stands in a group. Small,
// so a chat's rows can keep one each.
struct RowShape {
    unsigned type = 0;
    bool group = false;
    bool fromGroup = false;  // sent from the group: someone else's message
    bool toGroup = false;    // sent to the group
};
RowShape shapeOf(const Message* m);  // a missing message reads as a private one of no kind

// Every spacing slider at 100: merging leaves row heights as the host gave them and headers at 10 points.
bool nativeSpacing(const Settings& s);
double spacingScale(const RowShape& m, const Settings& s);
double spacingScale(const Message* m, const Settings& s);
// The row height after merging: `lastOfRun` rows give up at most one point.
double adjustedRowHeight(double height, const RowShape& m, bool lastOfRun, const Settings& s);
// The host's height, or the adjusted one where that is lower and the message is text.
double mergedRowHeight(double height, const RowShape& m, bool lastOfRun, const Settings& s);
double mergedRowHeight(double height, const Message* m, bool lastOfRun, const Settings& s);

// What the table answers, for the node-index mapping. Each query may fail (nothing).
struct TableQueries {
    std::function<std::optional<long>()> sections;
    std::function<std::optional<long>(long section)> rowsInTable;         // the table view's own count
    std::function<std::optional<long>(long section)> rowsFromController;  // the controller's data source
};
inline constexpr long kNotFound = -1;
long nodeIndex(long section, long row, long count, const TableQueries& table);

}  // namespace zn::merge
