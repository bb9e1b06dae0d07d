#include "host/classes.h"

#include "host/biz_util.h"
#include "host/chat_screen.h"
#include "host/contact.h"
#include "host/contact_manager.h"
#include "host/context.h"
#include "host/envelope_logic.h"
#include "host/foundation_additions.h"
#include "host/game_controller.h"
#include "host/hongbao_cgi.h"
#include "host/message.h"
#include "host/message_manager.h"
#include "host/service_center.h"

namespace host {

void registerHostClasses() {
    for (auto staticClass :
         {CContact::staticClass, WCPayInfoItem::staticClass, CMessageWrap::staticClass,
          MMServiceCenter::staticClass, MMContext::staticClass, CContactMgr::staticClass,
          CMessageMgr::staticClass, WCRedEnvelopesLogicMgr::staticClass, HongbaoBuffer::staticClass,
          HongbaoResponse::staticClass, HongbaoRequest::staticClass, WCBizUtil::staticClass,
          GameController::staticClass, BaseMsgContentViewController::staticClass})
        staticClass();
    addFoundationAdditions();
}

}  // namespace host
