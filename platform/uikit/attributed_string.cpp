/*
 * Implements attributed strings as a UTF-16 buffer plus an ordered list of runs that cover it end
 * to end from index 0, each run holding an attribute dictionary. Every edit follows one pattern.
 * It checks the range, then splits runs so that the range's ends fall on run boundaries. Next it
 * replaces or edits the runs in between. Last, mergeRuns recomputes locations, drops empty runs
 * and joins equal neighbours. The methods are registered on two runtime classes, the mutable one a
 * subclass, and the C++ members send the matching messages so that overrides see each call.
 */
#include "platform/uikit/attributed_string.h"

#include <algorithm>
#include <functional>

#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/utf16.h"

namespace {

// Exclusive end: {3, 2} ends at 5.
std::size_t endOf(NSRange range) {
    return range.location + range.length;
}

objc::Ref<NSDictionary> copyOf(const NSDictionary* attributes) {
    // Builds a new dictionary from the entries, and nil becomes an empty one, so later code can
    // call methods on run attributes without checking for null.
    return NSDictionary::make(attributes ? attributes->entries() : std::vector<NSDictionary::Entry>{});
}

std::u16string unitsOf(const NSString* text) {
    // Nil text counts as empty, which lets replaceCharacters delete a range.
    return text ? text::toUtf16(text->utf8()) : std::u16string();
}

}  // namespace

void NSAttributedString::requireRange(NSRange range, std::string_view method) const {
    // Written without adding location and length, so a huge length cannot wrap round. For a string
    // of 5 units, {5, 0} passes, while {3, 3} and {6, 0} raise.
    if (range.location <= text_.size() && range.length <= text_.size() - range.location) return;
    objc::raise("NSRangeException", std::string(method) + ": range {" + std::to_string(range.location) +
                                        ", " + std::to_string(range.length) + "} beyond a string of length " +
                                        std::to_string(text_.size()));
}

void NSAttributedString::splitAt(std::size_t index) {
    // Runs are in order, so reaching a run that starts at or after index means index is already a
    // boundary; an index at or past the end of the text changes nothing. With runs {0,5},{5,3},
    // splitAt(2) gives {0,2},{2,3},{5,3}.
    for (auto run = runs_.begin(); run != runs_.end(); ++run) {
        if (index <= run->range.location) return;
        if (index < endOf(run->range)) {
            Run tail{{index, endOf(run->range) - index}, run->attributes};
            // The head keeps the run's position, and the tail goes right after it with the same
            // attributes.
            run->range.length = index - run->range.location;
            runs_.insert(run + 1, std::move(tail));
            return;
        }
    }
}

void NSAttributedString::mergeRuns() {
    std::vector<Run> merged;
    // Locations are rebuilt from a running offset, so callers may leave stale ones behind: after
    // {2,3} is replaced by one unit, runs {0,2},{2,1},{5,3} become {0,2},{2,1},{3,3}. Neighbours
    // join when their dictionaries are equal by value, not only when they are the same object.
    std::size_t at = 0;
    for (auto& run : runs_) {
        if (run.range.length == 0) continue;
        if (!merged.empty() && merged.back().attributes->isEqualToDictionary(run.attributes.get()))
            merged.back().range.length += run.range.length;
        else
            merged.push_back({{at, run.range.length}, std::move(run.attributes)});
        at += run.range.length;
    }
    runs_ = std::move(merged);
}

template <class Change>
void NSMutableAttributedString::changeAttributes(NSRange range, std::string_view method, Change change) {
    // The range is checked before any split, so a bad range raises with the string untouched.
    requireRange(range, method);
    // After both splits no run straddles an end of the range, so each run lies wholly inside it or
    // wholly outside it. An empty range selects no run and changes nothing.
    splitAt(range.location);
    splitAt(endOf(range));
    for (auto& run : runs_)
        if (run.range.location >= range.location && endOf(run.range) <= endOf(range))
            run.attributes = change(run.attributes.get());
    mergeRuns();
}

struct NSAttributedStringMethods {
    static NSAttributedString* attributed(objc::Object* self) {
        return static_cast<NSAttributedString*>(self);
    }
    static NSMutableAttributedString* editable(objc::Object* self) {
        return static_cast<NSMutableAttributedString*>(self);
    }

    static objc::Ref<> initWithStringAttributes(objc::Object* self, objc::SEL, NSString* text,
                                                NSDictionary* attributes) {
        // For empty text, mergeRuns drops the single zero-length run and leaves the list of runs
        // empty.
        if (!text) objc::raise("NSInvalidArgumentException", "initWithString:attributes: nil string");
        NSAttributedString* a = attributed(self);
        a->text_ = unitsOf(text);
        a->runs_ = {{{0, a->text_.size()}, copyOf(attributes)}};
        a->mergeRuns();
        return objc::Ref<>(self);
    }
    static objc::Ref<> initWithString(objc::Object* self, objc::SEL, NSString* text) {
        // Sent as a message rather than called directly, so a subclass's
        // initWithString:attributes: also handles this path.
        return objc::send<objc::Ref<>(objc::id, objc::id)>(self, "initWithString:attributes:", text, nullptr);
    }
    static objc::Ref<NSString> string(objc::Object* self, objc::SEL) {
        return NSString::make(text::toUtf8(attributed(self)->text_));
    }
    // Counted in UTF-16 units, so a character outside the basic plane, such as an emoji, counts as
    // 2.
    static unsigned long length(objc::Object* self, objc::SEL) { return attributed(self)->text_.size(); }
    static objc::Ref<NSDictionary> attributesAt(objc::Object* self, objc::SEL, unsigned long index,
                                                void* effective) {
        NSAttributedString* a = attributed(self);
        // A one-unit check, so index must be below the length. It also guarantees that find_if
        // meets a run, since the runs cover the text without gaps.
        a->requireRange({index, 1}, "attributesAtIndex:effectiveRange:");
        const auto& run = *std::find_if(a->runs_.begin(), a->runs_.end(),
                                        [&](const auto& r) { return index < endOf(r.range); });
        if (effective) *static_cast<NSRange*>(effective) = run.range;
        return run.attributes;
    }
    static objc::Ref<> attributeAt(objc::Object* self, objc::SEL, NSString* name, unsigned long index,
                                   void* effective) {
        // Goes through attributesAtIndex:effectiveRange:, so the range check and the effective
        // range still apply when name is nil and the answer is nil.
        auto attributes = objc::send<objc::Ref<NSDictionary>(unsigned long, void*)>(
            self, "attributesAtIndex:effectiveRange:", index, effective);
        return name ? attributes->objectForKey(name) : nullptr;
    }
    static bool isEqual(objc::Object* self, objc::SEL, objc::Object* other) {
        return attributed(self)->isEqualToAttributedString(objc::cast<NSAttributedString>(other));
    }
    static unsigned long hash(objc::Object* self, objc::SEL) {
        // Hashes the text alone: strings equal under isEqual have equal text, so they always hash
        // alike.
        return std::hash<std::u16string>()(attributed(self)->text_);
    }

    static objc::Ref<> mutableCopy(objc::Object* self, objc::SEL) {
        // Copies the buffer and the run list directly instead of going through init, since the
        // runs are already merged and need no rebuild.
        auto copy = NSMutableAttributedString::make();
        copy->text_ = attributed(self)->text_;
        copy->runs_ = attributed(self)->runs_;
        return copy;
    }
    // One call per stretch of the range over which the attribute's value stays the same object (nil for
    // stretches without it), as the runs lie when it starts: the block may edit the string.
    static void enumerateAttribute(objc::Object* self, objc::SEL, NSString* name, NSRange range,
                                   unsigned long, NSBlock* block) {
        NSAttributedString* a = attributed(self);
        a->requireRange(range, "enumerateAttribute:inRange:options:usingBlock:");
        // Example: runs {0,3} with font A, {3,2} with only a colour and {5,4} with font A, asked
        // for the font in {1,6}, give {1,2} A, {3,2} nil and {5,2} A. The options argument is
        // ignored.
        std::vector<std::pair<objc::Ref<>, NSRange>> stretches;
        for (const auto& run : a->runs_) {
            std::size_t from = std::max(run.range.location, range.location);
            std::size_t to = std::min(endOf(run.range), endOf(range));
            if (from >= to) continue;
            objc::Ref<> value = name ? run.attributes->objectForKey(name) : nullptr;
            if (!stretches.empty() && stretches.back().first.get() == value.get())
                stretches.back().second.length = to - stretches.back().second.location;
            else
                stretches.push_back({value, {from, to - from}});
        }
        for (auto& [value, stretch] : stretches) {
            bool stop = false;
            // stop starts false for each call and is read after it; setting it skips every later
            // stretch.
            invokeBlock(block, value.get(), stretch, &stop);
            if (stop) break;
        }
    }

    static void addAttributes(objc::Object* self, objc::SEL, NSDictionary* added, NSRange range) {
        editable(self)->changeAttributes(range, "addAttributes:range:", [&](const NSDictionary* current) {
            // Starts from the run's current entries and lets each added key overwrite any existing
            // value; nil adds nothing. The mutable result is turned into a plain dictionary before
            // it is stored.
            auto changed = NSMutableDictionary::make(current->entries());
            if (added)
                for (const auto& [key, value] : added->entries()) changed->setObject(value.get(), key.get());
            return copyOf(changed);
        });
    }
    static void addAttribute(objc::Object* self, objc::SEL, NSString* name, objc::Object* value,
                             NSRange range) {
        // A nil name or value raises before the range is checked.
        if (!name || !value)
            objc::raise("NSInvalidArgumentException", "addAttribute:value:range: nil name or value");
        addAttributes(self, nullptr, NSDictionary::make({{objc::Ref<>(name), objc::Ref<>(value)}}).get(),
                      range);
    }
    static void setAttributes(objc::Object* self, objc::SEL, NSDictionary* attributes, NSRange range) {
        editable(self)->changeAttributes(
            range, "setAttributes:range:", [&](const NSDictionary*) { return copyOf(attributes); });
    }
    static void removeAttribute(objc::Object* self, objc::SEL, NSString* name, NSRange range) {
        editable(self)->changeAttributes(range, "removeAttribute:range:", [&](const NSDictionary* current) {
            auto changed = NSMutableDictionary::make(current->entries());
            // A nil name leaves the attributes as they were, but the range is still checked.
            if (name) changed->removeObjectForKey(name);
            return copyOf(changed);
        });
    }
    static void append(objc::Object* self, objc::SEL, NSAttributedString* other) {
        if (!other) objc::raise("NSInvalidArgumentException", "appendAttributedString: nil string");
        NSAttributedString* a = attributed(self);
        // The appended runs keep locations counted from 0 in other; mergeRuns moves them behind
        // the existing text and joins the seam when the attributes on both sides are equal.
        a->runs_.insert(a->runs_.end(), other->runs_.begin(), other->runs_.end());
        a->text_ += other->text_;
        a->mergeRuns();
    }
    static void replaceCharacters(objc::Object* self, objc::SEL, NSRange range, NSString* text) {
        NSAttributedString* a = attributed(self);
        a->requireRange(range, "replaceCharactersInRange:withString:");
        // Picks the unit whose attributes the new text inherits: the first replaced one, or the
        // one before an empty range. At location 0 it is unit 0, and an empty string has none, so
        // the text gets no attributes.
        std::size_t from = range.length > 0 || range.location == 0 ? range.location : range.location - 1;
        // Read before the split and erase below, which may remove the run that holds it.
        auto inherited = from < a->text_.size() ? a->attributesAt(from) : NSDictionary::make();
        std::u16string units = unitsOf(text);
        a->splitAt(range.location);
        a->splitAt(endOf(range));
        // After the splits, [location, end) is exactly a sequence of whole runs, first to last,
        // which is erased and replaced by one run of the new text's length. Example: "abcde" with
        // {0,2} A and {2,3} B, replacing {2,0} by "xy", inherits A from unit 1, erases nothing,
        // inserts {2,2} A, and mergeRuns yields {0,4} A, {4,3} B.
        auto first = std::find_if(a->runs_.begin(), a->runs_.end(),
                                  [&](const auto& r) { return r.range.location >= range.location; });
        auto last = std::find_if(first, a->runs_.end(),
                                 [&](const auto& r) { return r.range.location >= endOf(range); });
        // Empty replacement text inserts a zero-length run, which mergeRuns drops, so a deletion
        // leaves only the surrounding runs.
        a->runs_.insert(a->runs_.erase(first, last), {{range.location, units.size()}, inherited});
        a->text_.replace(range.location, range.length, units);
        a->mergeRuns();
    }

    static objc::Class define() {
        return objc::ClassBuilder<NSAttributedString>("NSAttributedString", objc::rootClass())
            .method("initWithString:", initWithString)
            .method("initWithString:attributes:", initWithStringAttributes)
            .method("string", string)
            .method("length", length)
            .method("attributesAtIndex:effectiveRange:", attributesAt)
            .method("attribute:atIndex:effectiveRange:", attributeAt)
            .method("isEqual:", isEqual)
            .method("hash", hash)
            .method("mutableCopy", mutableCopy)
            .method("enumerateAttribute:inRange:options:usingBlock:", enumerateAttribute)
            .get();
    }
    static objc::Class defineMutable() {
        // The mutable class's superclass is the immutable one, so it also answers every message
        // registered in define.
        return objc::ClassBuilder<NSMutableAttributedString>("NSMutableAttributedString",
                                                             NSAttributedString::staticClass())
            .method("addAttribute:value:range:", addAttribute)
            .method("addAttributes:range:", addAttributes)
            .method("setAttributes:range:", setAttributes)
            .method("removeAttribute:range:", removeAttribute)
            .method("appendAttributedString:", append)
            .method("replaceCharactersInRange:withString:", replaceCharacters)
            .get();
    }
};

objc::Class NSAttributedString::staticClass() {
    // Defined on the first call and reused afterwards.
    static const objc::Class cls = NSAttributedStringMethods::define();
    return cls;
}

objc::Class NSMutableAttributedString::staticClass() {
    static const objc::Class cls = NSAttributedStringMethods::defineMutable();
    return cls;
}

// Runs during static initialisation. Defining the mutable class asks for
// NSAttributedString::staticClass first, so both classes exist before main.
[[maybe_unused]] const objc::Class registered = NSMutableAttributedString::staticClass();

namespace {

template <class T>
objc::Ref<T> made(std::string_view text, NSDictionary* attributes) {
    // Creates an uninitialised instance of T's class and sends it the designated initialiser, so a
    // subclass's override also runs for make.
    auto blank = T::staticClass()->createInstance();
    return objc::cast<T>(objc::send<objc::Ref<>(objc::id, objc::id)>(
        blank.get(), "initWithString:attributes:", NSString::make(text).get(), attributes));
}

}  // namespace

objc::Ref<NSAttributedString> NSAttributedString::make(std::string_view text, NSDictionary* attributes) {
    return made<NSAttributedString>(text, attributes);
}

objc::Ref<NSMutableAttributedString> NSMutableAttributedString::make(std::string_view text,
                                                                     NSDictionary* attributes) {
    return made<NSMutableAttributedString>(text, attributes);
}

std::string NSAttributedString::string() const {
    // Goes through the string message, which turns the UTF-16 buffer back into UTF-8.
    return objc::send<objc::Ref<NSString>>(this, "string")->utf8();
}

objc::Ref<> NSAttributedString::attributeAt(std::string_view name, std::size_t index) const {
    return objc::send<objc::Ref<>(objc::id, unsigned long, void*)>(
        this, "attribute:atIndex:effectiveRange:", NSString::make(name).get(), index, nullptr);
}

bool NSAttributedString::isEqualToAttributedString(const NSAttributedString* other) const {
    // Nil compares unequal. Both sides keep merged runs, so equal text with equal attributes on
    // each unit yields equal run lists, and comparing runs pairwise is enough.
    return other && text_ == other->text_ &&
           std::equal(runs_.begin(), runs_.end(), other->runs_.begin(), other->runs_.end(),
                      [](const Run& a, const Run& b) {
                          return a.range == b.range && a.attributes->isEqualToDictionary(b.attributes.get());
                      });
}

void NSMutableAttributedString::addAttribute(std::string_view name, objc::Object* value, NSRange range) {
    objc::send<void(objc::id, objc::id, NSRange)>(
        this, "addAttribute:value:range:", NSString::make(name).get(), value, range);
}

void NSMutableAttributedString::removeAttribute(std::string_view name, NSRange range) {
    objc::send<void(objc::id, NSRange)>(this, "removeAttribute:range:", NSString::make(name).get(), range);
}

void NSMutableAttributedString::replaceCharacters(NSRange range, std::string_view text) {
    objc::send<void(NSRange, objc::id)>(this, "replaceCharactersInRange:withString:", range,
                                        NSString::make(text).get());
}

void NSAttributedString::enumerateAttribute(
    std::string_view name, NSRange range,
    std::function<void(objc::Object* value, NSRange range, bool* stop)> body) const {
    // The body is wrapped in a block, and the options are passed as 0.
    objc::send<void(objc::id, NSRange, unsigned long, objc::id)>(
        this, "enumerateAttribute:inRange:options:usingBlock:", NSString::make(name).get(), range, 0UL,
        Block<void(objc::Object*, NSRange, bool*)>::make(std::move(body)).get());
}
