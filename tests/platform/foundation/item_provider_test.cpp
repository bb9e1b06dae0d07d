#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "platform/dispatch/semaphore.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsitem_provider.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A class outside Foundation that takes part the way UIKit's images do.
class Sketch : public objc::Object {
public:
    static objc::Class staticClass();
};
constexpr std::array sketchTypes{UTTypePNG};
objc::Class Sketch::staticClass() {
    static const objc::Class cls = [] {
        auto defined = objc::ClassBuilder<Sketch>("ProvidedSketch", objc::rootClass()).get();
        foundation::adoptItemProviding<sketchTypes>(defined);
        return defined;
    }();
    return cls;
}

struct Loaded {
    objc::Ref<> object;
    objc::Ref<NSError> error;
    std::thread::id thread;
};

std::vector<std::string> names(const NSArray* list) {
    std::vector<std::string> texts;
    for (const auto& item : list->items()) texts.push_back(stringValue(item.get()).value_or("?"));
    return texts;
}

class ItemProviders : public testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    // Loads and waits on a semaphore for the completion; the virtual clock never times the wait out.
    static Loaded load(NSItemProvider* provider, objc::Class cls) {
        Loaded loaded;
        dispatch::Semaphore arrived;
        provider->loadObjectOfClass(
            cls,
            Block<void(objc::Object*, objc::Object*)>::make([&](objc::Object* object, objc::Object* error) {
                loaded = {object, objc::cast<NSError>(error), std::this_thread::get_id()};
                arrived.signal();
            }));
        EXPECT_TRUE(arrived.wait(60));
        return loaded;
    }
};

TEST_F(ItemProviders, AnObjectIsRegisteredAsTheTypesItsClassWrites) {
    EXPECT_THAT(names(NSItemProvider::make(NSString::make("hi"))->registeredTypeIdentifiers()),
                ElementsAre("public.utf8-plain-text"));
    EXPECT_THAT(names(NSItemProvider::make(NSMutableString::make("hi"))->registeredTypeIdentifiers()),
                ElementsAre("public.utf8-plain-text"))
        << "a subclass writes what its superclass writes";
    EXPECT_THAT(
        names(NSItemProvider::make(objc::make<Sketch>(Sketch::staticClass()))->registeredTypeIdentifiers()),
        ElementsAre("public.png"));
    EXPECT_THAT(names(NSItemProvider::make(NSNumber::integer(3))->registeredTypeIdentifiers()), ElementsAre())
        << "numbers do not take part";
    EXPECT_THROW(NSItemProvider::make(nullptr), objc::Exception);
}

TEST_F(ItemProviders, TheObjectArrivesLaterOnAnotherThread) {
    auto text = NSString::make("hello");
    auto provider = NSItemProvider::make(text);
    EXPECT_TRUE(provider->canLoadObjectOfClass(NSString::staticClass()));
    Loaded loaded = load(provider, NSString::staticClass());
    EXPECT_EQ(loaded.object, text);
    EXPECT_FALSE(loaded.error);
    EXPECT_NE(loaded.thread, std::this_thread::get_id()) << "completions come on the global queue";
}

TEST_F(ItemProviders, AClassThatCannotBeLoadedGetsAnErrorAndNoObject) {
    struct Case {
        const char* what;
        objc::Ref<> object;
        objc::Class asked;
        long code;
        const char* explained;
    };
    const Case cases[] = {
        {"a class that reads nothing", NSString::make("a"), NSNumber::staticClass(),
         NSItemProviderUnavailableCoercionError, "class NSNumber"},
        {"a class reading other types", objc::make<Sketch>(Sketch::staticClass()), NSString::staticClass(),
         NSItemProviderUnavailableCoercionError, "class NSString"},
        {"an object of no providable class", NSNumber::integer(1), NSString::staticClass(),
         NSItemProviderUnavailableCoercionError, "class NSString"},
        {"a subclass the object is not", NSString::make("a"), NSMutableString::staticClass(),
         NSItemProviderUnexpectedValueClassError, "not a NSMutableString"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto provider = NSItemProvider::make(c.object);
        // Only a wrong value class gets past the check of types.
        EXPECT_EQ(provider->canLoadObjectOfClass(c.asked), c.code == NSItemProviderUnexpectedValueClassError);
        Loaded loaded = load(provider, c.asked);
        EXPECT_FALSE(loaded.object);
        ASSERT_TRUE(loaded.error);
        EXPECT_EQ(loaded.error->domain()->utf8(), NSItemProviderErrorDomain);
        EXPECT_EQ(loaded.error->code(), c.code);
        EXPECT_THAT(loaded.error->localizedDescription()->utf8(), HasSubstr(c.explained));
    }
}

TEST_F(ItemProviders, ALoadNeedsACompletion) {
    EXPECT_THROW(
        NSItemProvider::make(NSString::make("a"))->loadObjectOfClass(NSString::staticClass(), nullptr),
        objc::Exception);
}

TEST(Errors, ADescriptionComesFromUserInfoOrFromTheDomainAndCode) {
    auto described = NSError::make("Somewhere", 4, "It broke");
    EXPECT_EQ(described->domain()->utf8(), "Somewhere");
    EXPECT_EQ(described->code(), 4);
    EXPECT_EQ(described->localizedDescription()->utf8(), "It broke");
    EXPECT_EQ(stringValue(described->userInfo()->objectForKey(NSLocalizedDescriptionKey)), "It broke");

    auto bare = objc::cast<NSError>(objc::send<objc::Ref<>(objc::id, long, objc::id)>(
        NSError::staticClass(), "errorWithDomain:code:userInfo:", NSString::make("Somewhere"), 7L, nullptr));
    EXPECT_EQ(bare->localizedDescription()->utf8(),
              "The operation couldn't be completed. (Somewhere error 7.)");
}

}  // namespace
