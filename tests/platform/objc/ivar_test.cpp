#include <gtest/gtest.h>

#include "platform/objc/runtime.h"

namespace objc {
namespace {

struct Message : Object {
    Ref<> from;
    unsigned int type = 0;
    long long serverId = 0;
};

class Ivars : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cls = ClassBuilder<Message>("IvarMessage", rootClass())
                  .ivar("m_nsFromUsr", &Message::from)
                  .ivar("m_uiMessageType", &Message::type)
                  .ivar("m_n64MesSvrID", &Message::serverId)
                  .get();
        sub = defineClass("IvarMessageSub", cls);
    }
    static inline Class cls, sub;
};

TEST_F(Ivars, ReadAndWrittenByNameThroughSubclasses) {
    Ref<Message> msg = make<Message>(sub);
    Ref<> sender = rootClass()->createInstance();
    *ivarPointer<unsigned int>(msg, "m_uiMessageType") = 49;
    *ivarPointer<Ref<>>(msg, "m_nsFromUsr") = sender;
    *ivarPointer<long long>(msg, "m_n64MesSvrID") = 1234567890123LL;

    EXPECT_EQ(msg->type, 49u);
    EXPECT_EQ(msg->from, sender);
    EXPECT_EQ(msg->serverId, 1234567890123LL);
    EXPECT_EQ(*getInstanceVariable(sub, "m_uiMessageType")->types, "I");
}

TEST_F(Ivars, UnknownNamesGiveNothingAndWrongTypesFailLoudly) {
    Ref<Message> msg = make<Message>(cls);
    EXPECT_EQ(ivarPointer<int>(msg, "m_nsContent"), nullptr);
    EXPECT_EQ(ivarPointer<int>(nullptr, "m_uiMessageType"), nullptr);
    EXPECT_THROW(ivarPointer<int>(msg, "m_uiMessageType"), SignatureMismatch);
    EXPECT_FALSE(addIvar(cls, "m_uiMessageType", &Message::type)) << "one variable per name";
}

}  // namespace
}  // namespace objc
