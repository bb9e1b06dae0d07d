#include "platform/services/notification_center.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/foundation.h"

namespace {

using objc::Ref;

// A target observer: notes each notification it receives, with its own label.
struct Listener : objc::Object {
    Listener(std::vector<std::string>* into, std::string name) : log(into), label(std::move(name)) {}
    std::vector<std::string>* log;
    std::string label;
};

void noteArrived(Listener* self, objc::SEL, NSNotification* notification) {
    self->log->push_back(self->label + ":" + notification->name()->utf8());
}

objc::Class listenerClass() {
    static const objc::Class cls = objc::ClassBuilder<Listener>("NotificationListener", objc::rootClass())
                                       .method("noteArrived:", noteArrived)
                                       .get();
    return cls;
}

const objc::SEL kNoteArrived = objc::sel("noteArrived:");

class NotificationCenterTest : public testing::Test {
protected:
    Ref<Listener> listener(std::string label) {
        return objc::make<Listener>(listenerClass(), &log, std::move(label));
    }

    NSNotificationCenter::Block recorder(std::string label) {
        return [this, label](NSNotification* n) { log.push_back(label + ":" + n->name()->utf8()); };
    }

    Ref<NSNotificationCenter> center = NSNotificationCenter::make();
    std::vector<std::string> log;
};

enum class Sender { none, first, second };

struct FilterCase {
    const char* description;
    std::optional<std::string> name;
    Sender wantedSender;
    const char* postedName;
    Sender postedBy;
    bool delivered;
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.description;
}

class NotificationFilters : public NotificationCenterTest, public testing::WithParamInterface<FilterCase> {
protected:
    objc::Object* sender(Sender which) {
        return which == Sender::none ? nullptr : which == Sender::first ? first.get() : second.get();
    }
    Ref<> first = objc::rootClass()->createInstance(), second = objc::rootClass()->createInstance();
};

TEST_P(NotificationFilters, DeliverToBlocksAndTargetsAlike) {
    const FilterCase& c = GetParam();
    center->addObserver(c.name, sender(c.wantedSender), recorder("block"));
    Ref<Listener> target = listener("target");
    center->addObserver(target, kNoteArrived, c.name, sender(c.wantedSender));

    center->post(c.postedName, sender(c.postedBy));

    const std::string posted = c.postedName;
    const std::vector<std::string> expected =
        c.delivered ? std::vector<std::string>{"block:" + posted, "target:" + posted}
                    : std::vector<std::string>{};
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(
    NotificationCenter, NotificationFilters,
    testing::Values(FilterCase{"NameMatches", "A", Sender::none, "A", Sender::first, true},
                    FilterCase{"NameDiffers", "A", Sender::none, "B", Sender::first, false},
                    FilterCase{"NameIsCaseSensitive", "A", Sender::none, "a", Sender::none, false},
                    FilterCase{"AnyNameAnySender", std::nullopt, Sender::none, "B", Sender::second, true},
                    FilterCase{"AnyNameWithoutSender", std::nullopt, Sender::none, "B", Sender::none, true},
                    FilterCase{"NameAndSenderMatch", "A", Sender::first, "A", Sender::first, true},
                    FilterCase{"OtherSender", "A", Sender::first, "A", Sender::second, false},
                    FilterCase{"NoSenderWhenOneIsWanted", "A", Sender::first, "A", Sender::none, false},
                    FilterCase{"SenderMatchesButNameDiffers", "A", Sender::first, "B", Sender::first, false},
                    FilterCase{"AnyNameFromTheSender", std::nullopt, Sender::first, "B", Sender::first, true},
                    FilterCase{"AnyNameFromAnotherSender", std::nullopt, Sender::first, "B", Sender::second,
                               false}),
    [](const testing::TestParamInfo<FilterCase>& test) { return test.param.description; });

TEST_F(NotificationCenterTest, ObserversAreCalledInRegistrationOrderWithWhatWasPosted) {
    Ref<Listener> second = listener("2");
    center->addObserver(std::nullopt, nullptr, recorder("1"));
    center->addObserver(second, kNoteArrived, std::nullopt, nullptr);
    center->addObserver(std::nullopt, nullptr, recorder("3"));

    Ref<> sender = objc::rootClass()->createInstance();
    auto info = NSDictionary::make({{NSString::make("count"), NSNumber::integer(7)}});
    Ref<NSNotification> seen;
    center->addObserver("Changed", sender, [&](NSNotification* n) { seen = n; });
    center->post("Changed", sender, info);

    EXPECT_EQ(log, (std::vector<std::string>{"1:Changed", "2:Changed", "3:Changed"}));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->object(), sender.get());
    EXPECT_EQ(integerValueOf(seen->userInfo()->objectForKey("count")), 7);
}

TEST_F(NotificationCenterTest, RemovalEndsExactlyTheNamedRegistrations) {
    Ref<Listener> target = listener("target");
    Ref<> sender = objc::rootClass()->createInstance();
    center->addObserver(target, kNoteArrived, "A", nullptr);
    center->addObserver(target, kNoteArrived, "B", nullptr);
    center->addObserver(target, kNoteArrived, "C", sender);
    center->addObserver(target, kNoteArrived, "C", nullptr);
    Ref<> token = center->addObserver("A", nullptr, recorder("block"));
    Ref<> otherToken = center->addObserver("A", nullptr, recorder("other block"));

    center->removeObserver(token);
    center->removeObserver(target, "A");
    center->removeObserver(target, std::nullopt, sender);
    for (const char* name : {"A", "B", "C"}) center->post(name, sender);
    EXPECT_EQ(log, (std::vector<std::string>{"other block:A", "target:B", "target:C"}));

    log.clear();
    center->removeObserver(target);
    center->removeObserver(otherToken);
    for (const char* name : {"A", "B", "C"}) center->post(name, sender);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, AReleasedTargetIsNotCalled) {
    Ref<Listener> kept = listener("kept");
    Ref<Listener> released = listener("released");
    center->addObserver(released, kNoteArrived, "A", nullptr);
    center->addObserver(kept, kNoteArrived, "A", nullptr);

    objc::WeakRef<Listener> watch(released.get());
    released = nullptr;
    ASSERT_FALSE(watch.lock()) << "the centre must not keep its targets alive";

    center->post("A");
    EXPECT_EQ(log, (std::vector<std::string>{"kept:A"}));
}

TEST_F(NotificationCenterTest, AReleasedSenderMatchesNoLaterObjectAtItsAddress) {
    Ref<> sender = objc::rootClass()->createInstance();
    center->addObserver("A", sender, recorder("observer"));
    sender = nullptr;
    for (int i = 0; i < 8; ++i) center->post("A", objc::rootClass()->createInstance());
    center->post("A");
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, CallbacksMayPostAddAndRemoveWithinAPost) {
    Ref<> later;
    center->addObserver("Outer", nullptr, [&](NSNotification*) {
        log.push_back("first");
        center->removeObserver(later);
        center->addObserver("Outer", nullptr, recorder("added during the post"));
        center->post("Inner");
    });
    later = center->addObserver("Outer", nullptr, recorder("removed during the post"));
    Ref<> self;
    self = center->addObserver("Inner", nullptr, [&](NSNotification* n) {
        log.push_back("inner");
        center->removeObserver(self);
    });

    center->post("Outer");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "inner"}));

    log.clear();
    center->post("Inner");
    EXPECT_TRUE(log.empty()) << "the observer removed itself";
}

TEST_F(NotificationCenterTest, PostsFromSeveralThreadsReachEveryObserverOnce) {
    constexpr int kPostsPerThread = 2000;
    std::atomic<int> steady{0}, churning{0};
    center->addObserver("Tick", nullptr, [&](NSNotification*) { ++steady; });

    auto poster = [&] {
        for (int i = 0; i < kPostsPerThread; ++i) center->post("Tick");
    };
    std::thread a(poster), b(poster);
    // Registrations come and go while the posts run.
    for (int i = 0; i < 200; ++i) {
        Ref<> token = center->addObserver("Tick", nullptr, [&](NSNotification*) { ++churning; });
        center->removeObserver(token);
    }
    a.join();
    b.join();

    EXPECT_EQ(steady, 2 * kPostsPerThread);
    const int afterwards = churning;
    center->post("Tick");
    EXPECT_EQ(churning, afterwards) << "no removed observer is called";
}

TEST_F(NotificationCenterTest, BadRegistrationsAreRefused) {
    EXPECT_THROW(center->addObserver("A", nullptr, NSNotificationCenter::Block{}), objc::Exception);
    EXPECT_THROW(center->addObserver(nullptr, kNoteArrived, "A", nullptr), objc::Exception);
    EXPECT_THROW(center->addObserver(listener("x"), nullptr, "A", nullptr), objc::Exception);
}

TEST(NotificationCenterRuntime, TheDefaultCentreAnswersByName) {
    std::vector<std::string> log;
    objc::Class centerClass = objc::getClass("NSNotificationCenter");
    ASSERT_TRUE(centerClass);
    Ref<> center = objc::send<Ref<>()>(centerClass, "defaultCenter");
    ASSERT_EQ(center.get(), NSNotificationCenter::defaultCenter());

    Ref<Listener> target = objc::make<Listener>(listenerClass(), &log, "target");
    auto name = NSString::make("Ready");
    objc::send<void(objc::id, objc::SEL, objc::id, objc::id)>(
        center, "addObserver:selector:name:object:", target.get(), kNoteArrived, name.get(), nullptr);
    Ref<NSNotification> seen;
    Ref<> token = NSNotificationCenter::defaultCenter()->addObserver("Ready", nullptr,
                                                                     [&](NSNotification* n) { seen = n; });
    auto info = NSDictionary::make({{NSString::make("k"), NSString::make("v")}});
    objc::send<void(objc::id, objc::id, objc::id)>(
        center, "postNotificationName:object:userInfo:", name.get(), nullptr, info.get());

    EXPECT_EQ(log, (std::vector<std::string>{"target:Ready"}));
    ASSERT_TRUE(seen);
    EXPECT_EQ(objc::getClass("NSNotification"), objc::classOf(seen));
    EXPECT_EQ(stringValue(objc::send<Ref<>()>(seen, "name")), "Ready");
    EXPECT_EQ(objc::send<Ref<>()>(seen, "userInfo"), Ref<>(info));

    for (Ref<> observer : {Ref<>(target), token})
        objc::send<void(objc::id)>(center, "removeObserver:", observer);
    log.clear();
    seen = nullptr;
    NSNotificationCenter::defaultCenter()->post("Ready");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seen);
}

}  // namespace
