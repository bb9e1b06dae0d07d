#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "platform/foundation/foundation.h"

namespace host {
namespace {

using objc::Ref;
using ::testing::ElementsAre;

std::vector<std::string> hookedContacts;
objc::Slot<void()> previousViewDidLoad;

void watchViewDidLoad(objc::Object* self, objc::SEL cmd) {
    previousViewDidLoad(self, cmd);
    Ref<> contact = objc::send<Ref<>>(self, "GetContact");
    hookedContacts.push_back(stringValue(valueForKey(contact, "m_nsUsrName")).value_or(""));
}

TEST(ChatScreen, GoesThroughItsLifeCycleAndShowsItsContact) {
    Host app;
    ASSERT_TRUE(objc::hookMessage("BaseMsgContentViewController", "viewDidLoad", watchViewDidLoad,
                                  previousViewDidLoad));
    auto screen = app.openChat("20431@chatroom");
    app.closeChat(screen);
    EXPECT_THAT(screen->lifeCycle,
                ElementsAre("viewDidLoad", "viewWillAppear:", "viewDidAppear:", "viewWillDisappear:"));
    EXPECT_THAT(hookedContacts, ElementsAre("20431@chatroom"));
    EXPECT_THROW(app.openChat("wxid_nobody"), std::invalid_argument);
}

}  // namespace
}  // namespace host
