#pragma once
// The app's chat screen: it shows one chat's contact and goes through a screen's life cycle.
#include <string>
#include <vector>

#include "host/contact.h"

namespace host {

class BaseMsgContentViewController : public objc::Object {
public:
    static constexpr const char* kClassName = "BaseMsgContentViewController";
    static objc::Class staticClass();
    static objc::Ref<BaseMsgContentViewController> make(CContact* contact);

    objc::Ref<CContact> contact;
    // The life-cycle steps the screen's own methods went through, by selector.
    std::vector<std::string> lifeCycle;
};

}  // namespace host
