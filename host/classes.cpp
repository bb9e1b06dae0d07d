#include "host/classes.h"

#include "host/actions_list.h"
#include "host/app_delegate.h"
#include "host/biz_util.h"
#include "host/chat_info_pages.h"
#include "host/chat_logic.h"
#include "host/chat_screen.h"
#include "host/chat_table_view_cell.h"
#include "host/contact.h"
#include "host/contact_manager.h"
#include "host/contact_select_view.h"
#include "host/context.h"
#include "host/envelope_logic.h"
#include "host/foundation_additions.h"
#include "host/game_controller.h"
#include "host/head_image_view.h"
#include "host/hongbao_cgi.h"
#include "host/input_tool_view.h"
#include "host/location_manager.h"
#include "host/message.h"
#include "host/message_cell_view.h"
#include "host/message_manager.h"
#include "host/message_view_model.h"
#include "host/minimize_screen.h"
#include "host/revoke_manager.h"
#include "host/service_center.h"
#include "host/settings_screen.h"
#include "host/step_object.h"
#include "host/sync_handler.h"
#include "host/table_description.h"
#include "host/theme_box.h"
#include "host/ui_base.h"

namespace host {

void registerHostClasses() {
    for (auto staticClass : {CContact::staticClass,
                             WCPayInfoItem::staticClass,
                             CMessageWrap::staticClass,
                             MMServiceCenter::staticClass,
                             MMContext::staticClass,
                             CContactMgr::staticClass,
                             CMessageMgr::staticClass,
                             WCRedEnvelopesLogicMgr::staticClass,
                             HongbaoBuffer::staticClass,
                             HongbaoResponse::staticClass,
                             HongbaoRequest::staticClass,
                             WCBizUtil::staticClass,
                             GameController::staticClass,
                             BaseMsgContentViewController::staticClass,
                             ChatMessageLogic::staticClass,
                             CommonMessageViewModel::staticClass,
                             MMHeadImageView::staticClass,
                             BaseMessageCellView::staticClass,
                             CommonMessageCellView::staticClass,
                             ChatTableViewCell::staticClass,
                             MMGrowTextView::staticClass,
                             MMInputToolView::staticClass,
                             MessageRevokeMgr::staticClass,
                             SyncCmdHandler::staticClass,
                             MMUIViewController::staticClass,
                             MMUINavigationController::staticClass,
                             MMUICommonUtil::staticClass,
                             WCTableViewCellManager::staticClass,
                             WCTableViewNormalCellManager::staticClass,
                             WCTableViewSectionManager::staticClass,
                             WCTableViewManager::staticClass,
                             ChatInfoViewController::groupClass,
                             ChatInfoViewController::privateClass,
                             ContactSelectView::staticClass,
                             WCDeviceStepObject::staticClass,
                             MMLocationMgr::staticClass,
                             AppDelegate::staticClass,
                             MicroMessengerAppDelegate::staticClass,
                             NewSettingViewController::staticClass,
                             MYActionsViewController::staticClass,
                             ThemeBoxConfig::staticClass,
                             ThemeBoxDrawerActionViewController::staticClass,
                             ThemeBoxUtil::staticClass,
                             MinimizeViewController::staticClass})
        staticClass();
    addFoundationAdditions();
}

}  // namespace host
