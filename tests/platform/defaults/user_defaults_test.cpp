/*
 * Checks an in-memory NSUserDefaults store: what each typed getter returns for absent, registered
 * and stored values, which kind of number each typed setter stores, that stored values are copied
 * and must be property lists, and that reads on any thread or store see the latest write. Each
 * test makes its own store with makeInMemory. It writes through setObject or the typed setters,
 * then compares the reads, often through typedText, which shows a value's kind as well as its
 * contents. A stored value, even NO or zero, hides a registered default for the same key until it
 * is removed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "tests/platform/formats/typed_text.h"

using formats::testing::typedText;
using objc::Ref;

namespace {

// Wraps a C string as an NSString so it can serve as a dictionary key or as a stored value in the
// tests below.
Ref<> str(const char* text) {
    return NSString::make(text);
}

// A fresh store has nothing stored or registered, so object getters give null and scalar getters
// fall back to NO and zero.
TEST(UserDefaults, AbsentKeysReadAsNothingNoAndZero) {
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    EXPECT_EQ(store->objectForKey("absent"), nullptr);
    EXPECT_EQ(store->stringForKey("absent"), nullptr);
    EXPECT_EQ(store->arrayForKey("absent"), nullptr);
    EXPECT_EQ(store->dictionaryForKey("absent"), nullptr);
    EXPECT_EQ(store->dataForKey("absent"), nullptr);
    EXPECT_FALSE(store->boolForKey("absent"));
    EXPECT_EQ(store->integerForKey("absent"), 0);
    EXPECT_EQ(store->floatForKey("absent"), 0.0f);
    EXPECT_EQ(store->doubleForKey("absent"), 0.0);
}

TEST(UserDefaults, RegisteredDefaultsAnswerOnlyWhileNothingIsStored) {
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    store->registerDefaults(NSDictionary::make({{str("enabled"), NSNumber::boolean(true)},
                                                {str("limit"), NSNumber::integer(3)},
                                                {str("name"), str("registered")}}));
    EXPECT_TRUE(store->boolForKey("enabled"));
    EXPECT_EQ(store->integerForKey("limit"), 3);
    EXPECT_EQ(stringValue(store->objectForKey("name")), "registered");

    // The stored values are NO and zero on purpose: the registered default must lose even to a
    // value that reads as false.
    store->setBool(false, "enabled");
    store->setInteger(0, "limit");
    EXPECT_FALSE(store->boolForKey("enabled")) << "a stored NO wins over a registered YES";
    EXPECT_EQ(store->integerForKey("limit"), 0);

    store->removeObjectForKey("enabled");
    // Setting a null object clears the key just as removeObjectForKey does, so the registered 3
    // shows again.
    store->setObject(nullptr, "limit");
    EXPECT_TRUE(store->boolForKey("enabled"));
    EXPECT_EQ(store->integerForKey("limit"), 3);

    // Registration merges into the earlier registered set key by key rather than replacing it as a
    // whole.
    store->registerDefaults(NSDictionary::make({{str("limit"), NSNumber::integer(5)}}));
    EXPECT_EQ(store->integerForKey("limit"), 5) << "a later registration replaces the earlier value";
    EXPECT_EQ(stringValue(store->objectForKey("name")), "registered") << "and keeps the other keys";
}

// One stored value and what each typed getter should make of it; string holds no value where
// stringForKey must return null.
struct TypedReads {
    const char* what;
    Ref<> stored;
    bool boolean;
    long long integer;
    double real;
    std::optional<std::string> string;
    const char* objectKind;  // the one of array, dictionary and data that answers, or ""
};

TEST(UserDefaults, EachTypedReadAnswersOnlyForValuesItUnderstands) {
    // Worked rows: the real 2.5 reads as integer 2 and as YES; the string with a leading space
    // reads as 42 and as YES; the string YES reads as YES but as zero; a number's string form is
    // its decimal text, so YES gives "1"; collections, data and the date give no string and zero.
    const TypedReads cases[] = {
        {"YES", NSNumber::boolean(true), true, 1, 1.0, "1", ""},
        {"an integer", NSNumber::integer(-42), true, -42, -42.0, "-42", ""},
        {"a real", NSNumber::real(2.5), true, 2, 2.5, "2.5", ""},
        {"a zero", NSNumber::integer(0), false, 0, 0.0, "0", ""},
        {"\"YES\"", str("YES"), true, 0, 0.0, "YES", ""},
        {"\"42 apples\"", str(" 42 apples"), true, 42, 42.0, " 42 apples", ""},
        {"\"no\"", str("no"), false, 0, 0.0, "no", ""},
        {"an array", NSArray::make({str("1")}), false, 0, 0.0, std::nullopt, "array"},
        {"a dictionary", NSDictionary::make({{str("a"), str("1")}}), false, 0, 0.0, std::nullopt,
         "dictionary"},
        {"data", NSData::make("1"), false, 0, 0.0, std::nullopt, "data"},
        {"a date", NSDate::withTimeIntervalSince1970(1e9), false, 0, 0.0, std::nullopt, ""},
    };
    // Each case gets a fresh store, so no earlier case's value or cached read can leak into it.
    for (const TypedReads& c : cases) {
        Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
        store->setObject(c.stored, "key");
        EXPECT_EQ(store->boolForKey("key"), c.boolean) << c.what;
        EXPECT_EQ(store->integerForKey("key"), c.integer) << c.what;
        EXPECT_EQ(store->doubleForKey("key"), c.real) << c.what;
        EXPECT_EQ(store->floatForKey("key"), static_cast<float>(c.real)) << c.what;
        Ref<NSString> string = store->stringForKey("key");
        EXPECT_EQ(string ? std::optional(string->utf8()) : std::nullopt, c.string) << c.what;
        EXPECT_EQ(store->arrayForKey("key") != nullptr, std::string(c.objectKind) == "array") << c.what;
        EXPECT_EQ(store->dictionaryForKey("key") != nullptr, std::string(c.objectKind) == "dictionary")
            << c.what;
        EXPECT_EQ(store->dataForKey("key") != nullptr, std::string(c.objectKind) == "data") << c.what;
        // typedText shows the kind as well as the value, so this also checks that a stored boolean
        // reads back as a boolean, not an integer.
        EXPECT_EQ(typedText(store->objectForKey("key")), typedText(c.stored)) << c.what;
    }
}

TEST(UserDefaults, TypedWritesStoreNumbersOfTheirOwnKind) {
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    store->setBool(true, "bool");
    store->setInteger(-7, "integer");
    store->setFloat(0.1f, "float");
    store->setDouble(0.1, "double");
    EXPECT_EQ(typedText(store->objectForKey("bool")), "bool:YES");
    EXPECT_EQ(typedText(store->objectForKey("integer")), "int:-7");
    EXPECT_EQ(store->floatForKey("float"), 0.1f);
    // Reading the float key as a double gives 0.1f widened, not 0.1, because the float setter
    // keeps the narrower value.
    EXPECT_EQ(store->doubleForKey("float"), static_cast<double>(0.1f));
    EXPECT_EQ(typedText(store->objectForKey("double")), "real:0.10000000000000001");
}

TEST(UserDefaults, KeepsACopyThatTheCallersLaterChangesDoNotReach) {
    Ref<NSMutableString> name = NSMutableString::make("before");
    Ref<NSMutableArray> list = NSMutableArray::make({name});
    Ref<NSMutableDictionary> settings = NSMutableDictionary::make({{str("list"), list}});
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    store->setObject(settings, "settings");

    // Each level of the caller's nested mutable objects is changed after storing: the string, the
    // array and the dictionary.
    name->setString("after");
    list->addObject(str("added"));
    settings->setObject(str("added"), "other");

    EXPECT_EQ(typedText(store->objectForKey("settings")), R"({"list": ["before"]})")
        << "what comes back is immutable, all the way down";
}

TEST(UserDefaults, RefusesAValueThatIsNotAPropertyListAndKeepsThePreviousOne) {
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    store->setObject(str("kept"), "key");
    try {
        // The NSNull is nested inside the array, so values inside collections are checked too, not
        // only the top level.
        store->setObject(NSArray::make({str("fine"), NSNull::null()}), "key");
        FAIL() << "a null inside an array was stored";
    } catch (const objc::Exception& refused) {
        EXPECT_EQ(refused.name(), "NSInvalidArgumentException");
        EXPECT_NE(refused.reason().find("NSNull"), std::string::npos) << refused.reason();
    }
    EXPECT_EQ(stringValue(store->objectForKey("key")), "kept");
    // A registration containing a set is refused as a whole, leaving the key unregistered.
    EXPECT_THROW(store->registerDefaults(NSDictionary::make({{str("k"), NSSet::make()}})), objc::Exception);
    EXPECT_EQ(store->objectForKey("k"), nullptr);
}

// Reads keep what they saw last, per thread and per store; a change anywhere must still show at once.
TEST(UserDefaults, EveryReadSeesTheLatestChangeWhicheverThreadOrStoreMadeIt) {
    std::vector<Ref<NSUserDefaults>> stores;
    for (long long n = 0; n < 6; ++n) {
        stores.push_back(NSUserDefaults::makeInMemory());
        stores.back()->setInteger(n, "n");
    }
    for (int round = 0; round < 3; ++round)  // more stores than a thread keeps snapshots of
        for (long long n = 0; n < 6; ++n) EXPECT_EQ(stores[n]->integerForKey("n"), n);

    // A store made where one was just destroyed reads its own values, not the old one's.
    stores[5] = nullptr;
    // Setting the old store to null first destroys it before the new one is made, so the new store
    // can occupy the freed memory.
    stores[5] = NSUserDefaults::makeInMemory();
    // The new store is empty, so zero and NO are right; reading 5 here would mean a snapshot of
    // the destroyed store was reused.
    EXPECT_EQ(stores[5]->integerForKey("n"), 0);
    EXPECT_FALSE(stores[5]->boolForKey("n"));

    // A raw pointer is enough for the threads because stores[1] keeps the store alive until the
    // test ends.
    NSUserDefaults* shared = stores[1].get();
    // A read off the main thread, made before the value changes.
    std::thread([&] { EXPECT_EQ(shared->integerForKey("n"), 1); }).join();
    shared->setInteger(10, "n");
    std::thread([&] {
        EXPECT_EQ(shared->integerForKey("n"), 10) << "a write on another thread shows";
        shared->setDouble(2.5, "n");
    }).join();
    EXPECT_EQ(shared->doubleForKey("n"), 2.5) << "and so does one made there";
    // The double 2.5 written on the other thread reads here as integer 2 and as YES.
    EXPECT_EQ(shared->integerForKey("n"), 2);
    EXPECT_TRUE(shared->boolForKey("n"));
}

TEST(UserDefaults, IsARuntimeObjectOfItsOwnClass) {
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    EXPECT_EQ(objc::className(store), "NSUserDefaults");
    // Looking the class up by name yields the same class object the type reports.
    EXPECT_EQ(objc::getClass("NSUserDefaults"), NSUserDefaults::staticClass());
    EXPECT_TRUE(store->synchronize()) << "a store in memory has nothing to write";
}

}  // namespace
