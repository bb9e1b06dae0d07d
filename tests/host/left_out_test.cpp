// A host can lack classes, selectors and services, as other releases of the app do. Runtime classes live for
// the process, so each case here runs in a process of its own (as CTest runs them).
#include <gtest/gtest.h>

#include "host/host.h"
#include "platform/foundation/foundation.h"

namespace host {
namespace {

using objc::Ref;

Ref<> service(const char* className) {
    Ref<> centre = objc::send<Ref<>>(objc::getClass("MMServiceCenter"), "defaultCenter");
    return objc::send<Ref<>>(centre, "getService:", objc::getClass(className));
}

Description lacking(LeftOut leftOut) {
    Description d = standardDescription();
    d.leftOut = std::move(leftOut);
    return d;
}

TEST(LeftOut, AClassLeftOutIsNeverDefinedAndTheRestWork) {
    Host app(lacking({.classes = {"WCBizUtil"}}));
    EXPECT_EQ(objc::getClass("WCBizUtil"), nullptr);
    EXPECT_NE(objc::getClass("GameController"), nullptr);
    EXPECT_TRUE(service("WCRedEnvelopesLogicMgr"));
}

TEST(LeftOut, ALeftOutServiceClassMakesTheCentreAnswerNothingForIt) {
    Host app(lacking({.classes = {"WCRedEnvelopesLogicMgr"}}));
    EXPECT_EQ(service("WCRedEnvelopesLogicMgr"), nullptr);
    EXPECT_THROW(app.envelopeLogic(), std::logic_error);
}

TEST(LeftOut, ASelectorLeftOutIsNotAnsweredWhileItsSiblingsAre) {
    Host app(
        lacking({.selectors = {{"MMContext", "activeUserContext"}, {"WCPayInfoItem", "m_c2cNativeUrl"}}}));
    objc::Class context = objc::getClass("MMContext");
    EXPECT_FALSE(objc::respondsToSelector(context, objc::sel("activeUserContext")));
    EXPECT_TRUE(objc::send<Ref<>>(context, "currentContext"));

    // The field itself stays: only its getter is gone, so a key-value read still finds it.
    auto message = app.addEnvelope(fromContact("wxid_chen02"), envelope("1000039901"));
    Ref<> item = valueForKey(message, "m_oWCPayInfoItem");
    EXPECT_FALSE(objc::respondsToSelector(item, objc::sel("m_c2cNativeUrl")));
    EXPECT_EQ(stringValue(valueForKey(item, "m_c2cNativeUrl")), nativeUrl(envelope("1000039901")));
}

TEST(LeftOut, AServiceLeftOutIsNotInTheCentreButTheAppStillUsesIt) {
    Host app(lacking({.services = {"CMessageMgr"}}));
    EXPECT_EQ(service("CMessageMgr"), nullptr);
    EXPECT_TRUE(service("CContactMgr"));
    app.addText(fromContact("wxid_chen02"), "still delivered");
    EXPECT_EQ(app.messageManager().messages("wxid_chen02").size(), 1u);
}

TEST(LeftOut, ALaterHostMustLackTheSameClassesAsTheFirst) {
    { Host first(lacking({.classes = {"GameController"}})); }
    EXPECT_THROW(Host{standardDescription()}, std::logic_error);
    Host same(lacking({.classes = {"GameController"}, .services = {"CContactMgr"}}));
    EXPECT_EQ(service("CContactMgr"), nullptr);
}

}  // namespace
}  // namespace host
