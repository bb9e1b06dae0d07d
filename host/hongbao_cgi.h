#pragma once
// The request and response objects of the app's envelope requests: a command number and a text buffer each.
#include <string_view>

#include "platform/foundation/nsdata.h"

namespace host {

// Command numbers of the envelope requests.
inline constexpr long kQueryCommand = 3;
inline constexpr long kOpenCommand = 4;

class HongbaoBuffer : public objc::Object {
public:
    static constexpr const char* kClassName = "HongbaoBuffer";
    static objc::Class staticClass();
    static objc::Ref<HongbaoBuffer> make(std::string_view text);

    objc::Ref<NSData> buffer;  // the text as UTF-8
};

class HongbaoResponse : public objc::Object {
public:
    static constexpr const char* kClassName = "HongbaoResponse";
    static objc::Class staticClass();
    static objc::Ref<HongbaoResponse> make(long command, std::string_view text);

    long cgiCmdid = 0;
    objc::Ref<HongbaoBuffer> retText;
};

class HongbaoRequest : public objc::Object {
public:
    static constexpr const char* kClassName = "HongbaoRequest";
    static objc::Class staticClass();
    static objc::Ref<HongbaoRequest> make(long command, std::string_view text);

    long cgiCmdid = 0;
    objc::Ref<HongbaoBuffer> reqText;
};

}  // namespace host
