#include "host/classes.h"

#include "host/actions_list.h"
#include "host/ad_views.h"
#include "host/app_delegate.h"
#include "host/attachment_panel.h"
#include "host/biz_util.h"
#include "host/chat_info_pages.h"
#include "host/chat_logic.h"
#include "host/chat_screen.h"
#include "host/chat_table_view_cell.h"
#include "host/commit_view.h"
#include "host/contact.h"
#include "host/contact_manager.h"
#include "host/contact_select_view.h"
#include "host/context.h"
#include "host/desktop_login.h"
#include "host/emoticon_board.h"
#include "host/envelope_logic.h"
#include "host/fake_head_image_view.h"
#include "host/foundation_additions.h"
#include "host/game_controller.h"
#include "host/head_image_view.h"
#include "host/hongbao_cgi.h"
#include "host/image_viewer.h"
#include "host/input_refer_view.h"
#include "host/input_tool_view.h"
#include "host/keyboard_views.h"
#include "host/location_manager.h"
#include "host/main_frame.h"
#include "host/me_page.h"
#include "host/message.h"
#include "host/message_cell_reply.h"
#include "host/message_cell_view.h"
#include "host/message_manager.h"
#include "host/message_view_model.h"
#include "host/minimize_screen.h"
#include "host/notification_actions.h"
#include "host/revoke_manager.h"
#include "host/rich_text_view.h"
#include "host/service_center.h"
#include "host/setting_util.h"
#include "host/settings_screen.h"
#include "host/share_confirm_sheet.h"
#include "host/step_object.h"
#include "host/sync_handler.h"
#include "host/table_description.h"
#include "host/text_message_view_model.h"
#include "host/theme_box.h"
#include "host/theme_manager.h"
#include "host/timeline.h"
#include "host/trial_features.h"
#include "host/ui_base.h"
#include "host/view_controller_manager.h"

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
                             FakeHeadImageView::staticClass,
                             RichTextView::staticClass,
                             TextMessageViewModel::staticClass,
                             TextMessageSubViewModel::staticClass,
                             MeViewController::staticClass,
                             BaseMessageCellView::staticClass,
                             CommonMessageCellView::staticClass,
                             MMMsgReferPreviewView::staticClass,
                             ChatTableViewCell::staticClass,
                             MMGrowTextView::staticClass,
                             MMInputToolView::staticClass,
                             MMInputMsgReferView::staticClass,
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
                             SharePreConfirmSheetView::staticClass,
                             SelectAttachmentView::staticClass,
                             SelectAttachmentViewController::staticClass,
                             EmoticonBoardDynamicTabBarCollectionCell::staticClass,
                             MMEmoticonBoardView::staticClass,
                             MMThemeManager::staticClass,
                             WBMainInputView::staticClass,
                             WBAdSdkFlashAdView::staticClass,
                             WBReadRedPacketView::staticClass,
                             WBNavLotteryButton::staticClass,
                             WCC2CImageScrollView::staticClass,
                             CExtendInfoOfImg::staticClass,
                             MultiDeviceCardLoginContentView::staticClass,
                             ExtraDeviceLoginViewController::staticClass,
                             MMSessionInfo::staticClass,
                             MainFrameLogicController::staticClass,
                             NewMainFrameViewController::staticClass,
                             CAppViewControllerManager::staticClass,
                             NotificationActionsMgr::staticClass,
                             SettingUtil::staticClass,
                             WCAppInfo::staticClass,
                             WCDataItem::staticClass,
                             WCTimeLineCellView::staticClass,
                             WCTimeLineViewController::staticClass,
                             WCUploadTask::staticClass,
                             WCNewCommitViewController::staticClass,
                             NewSettingViewController::staticClass,
                             MYActionsViewController::staticClass,
                             ThemeBoxConfig::staticClass,
                             ThemeBoxDrawerActionViewController::staticClass,
                             ThemeBoxUtil::staticClass,
                             MinimizeViewController::staticClass})
        staticClass();
    registerTrialFeatureClasses();
    addFoundationAdditions();
    addMessageCellReplyMethods();
}

}  // namespace host
