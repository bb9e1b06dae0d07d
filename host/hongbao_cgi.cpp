#include "host/hongbao_cgi.h"

#include "host/host_class.h"

namespace host {

objc::Class HongbaoBuffer::staticClass() {
    static const objc::Class cls =
        HostClass<HongbaoBuffer>(kClassName, objc::rootClass()).field<&HongbaoBuffer::buffer>("buffer").get();
    return cls;
}

objc::Ref<HongbaoBuffer> HongbaoBuffer::make(std::string_view text) {
    auto b = objc::Ref<HongbaoBuffer>::adopt(new HongbaoBuffer);
    b->setIsa(requireClass<HongbaoBuffer>());
    b->buffer = NSData::make(text);
    return b;
}

objc::Class HongbaoResponse::staticClass() {
    static const objc::Class cls = HostClass<HongbaoResponse>(kClassName, objc::rootClass())
                                       .field<&HongbaoResponse::cgiCmdid>("cgiCmdid")
                                       .field<&HongbaoResponse::retText>("retText")
                                       .get();
    return cls;
}

objc::Ref<HongbaoResponse> HongbaoResponse::make(long command, std::string_view text) {
    auto r = objc::Ref<HongbaoResponse>::adopt(new HongbaoResponse);
    r->setIsa(requireClass<HongbaoResponse>());
    r->cgiCmdid = command;
    r->retText = HongbaoBuffer::make(text);
    return r;
}

objc::Class HongbaoRequest::staticClass() {
    static const objc::Class cls = HostClass<HongbaoRequest>(kClassName, objc::rootClass())
                                       .field<&HongbaoRequest::cgiCmdid>("cgiCmdid")
                                       .field<&HongbaoRequest::reqText>("reqText")
                                       .get();
    return cls;
}

objc::Ref<HongbaoRequest> HongbaoRequest::make(long command, std::string_view text) {
    auto r = objc::Ref<HongbaoRequest>::adopt(new HongbaoRequest);
    r->setIsa(requireClass<HongbaoRequest>());
    r->cgiCmdid = command;
    r->reqText = HongbaoBuffer::make(text);
    return r;
}

}  // namespace host
