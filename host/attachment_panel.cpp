#include "host/attachment_panel.h"

#include <algorithm>

#include "host/chat_screen.h"
#include "host/description.h"
#include "host/host_class.h"

namespace host {
namespace {

constexpr double kPageDotsHeight = 30;
// The app's own grid: four columns, two rows a page, buttons 64 × 90 with even gaps at a 24-point margin.
constexpr long kColumns = 4, kRowsPerPage = 2;
constexpr double kButtonWidth = 64, kButtonHeight = 90, kMargin = 24, kTop = 12, kRowGap = 12;

}  // namespace

std::vector<std::string> attachmentButtonTitles(std::string_view chatUserName) {
    if (chatUserName.starts_with(kOfficialAccountPrefix))
        return {"照片", "拍摄", "位置", "语音输入", "收藏", "个人名片"};
    if (chatUserName.ends_with(kGroupSuffix))
        return {"照片", "拍摄",   "语音通话", "位置", "红包",     "礼物", "转账", "语音输入",
                "收藏", "群工具", "接龙",     "直播", "个人名片", "文件", "卡券", "音乐"};
    return {"照片",     "拍摄", "视频通话", "位置", "红包", "礼物", "转账",
            "语音输入", "收藏", "个人名片", "文件", "卡券", "音乐"};
}

struct AttachmentPanelMethods {
    static SelectAttachmentView* panel(objc::Object* self) {
        return static_cast<SelectAttachmentView*>(self);
    }

    static CGRect frameAtIndex(objc::Object*, objc::SEL, long index, double width) {
        long perPage = kColumns * kRowsPerPage;
        long page = index / perPage, slot = index % perPage;
        double gap = (width - 2 * kMargin - kColumns * kButtonWidth) / (kColumns - 1);
        return {{page * width + kMargin + static_cast<double>(slot % kColumns) * (kButtonWidth + gap),
                 kTop + static_cast<double>(slot / kColumns) * (kButtonHeight + kRowGap)},
                {kButtonWidth, kButtonHeight}};
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(SelectAttachmentView::staticClass(), self, cmd);
        double width = panel(self)->bounds().size.width;
        const auto& buttons = panel(self)->buttons_;
        for (long i = 0; i < static_cast<long>(buttons.size()); ++i)
            buttons[static_cast<std::size_t>(i)]->setFrame(objc::send<CGRect(long, double)>(
                self, "calculateEmoticonViewFrameAtIndex:forViewWidth:", i, width));
    }

    static SelectAttachmentViewController* controller(objc::Object* self) {
        return static_cast<SelectAttachmentViewController*>(self);
    }
    static void loadView(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(SelectAttachmentViewController::staticClass(), self, cmd);
        SelectAttachmentViewController* c = controller(self);
        double width = c->view()->bounds().size.width;
        c->panel_ = SelectAttachmentView::make(c->titles_, {{0, 0}, {width, SelectAttachmentView::kHeight}});
        long perPage = kColumns * kRowsPerPage;
        long pages = (static_cast<long>(c->titles_.size()) + perPage - 1) / perPage;
        c->pageDots_ =
            UIPageControl::make(pages, {{0, SelectAttachmentView::kHeight}, {width, kPageDotsHeight}});
        c->view()->addSubview(c->panel_.get());
        c->view()->addSubview(c->pageDots_.get());
    }
};

objc::Class SelectAttachmentView::staticClass() {
    using M = AttachmentPanelMethods;
    static const objc::Class cls =
        HostClass<SelectAttachmentView>(kClassName, UIView::staticClass())
            .method("calculateEmoticonViewFrameAtIndex:forViewWidth:", M::frameAtIndex)
            .method("layoutSubviews", M::layoutSubviews)
            .get();
    return cls;
}

objc::Ref<SelectAttachmentView> SelectAttachmentView::make(const std::vector<std::string>& titles,
                                                           CGRect frame) {
    auto view = objc::cast<SelectAttachmentView>(UIView::make(frame, requireClass<SelectAttachmentView>()));
    for (const std::string& title : titles) {
        auto button = UIButton::make();
        button->setTitle(title);
        view->buttons_.push_back(button);
        view->addSubview(button.get());
    }
    return view;
}

objc::Class SelectAttachmentViewController::staticClass() {
    static const objc::Class cls =
        HostClass<SelectAttachmentViewController>(kClassName, UIViewController::staticClass())
            .method("loadView", AttachmentPanelMethods::loadView)
            .get();
    return cls;
}

objc::Ref<SelectAttachmentViewController> SelectAttachmentViewController::openIn(
    BaseMsgContentViewController* chat) {
    auto c = objc::cast<SelectAttachmentViewController>(
        UIViewController::make(requireClass<SelectAttachmentViewController>()));
    c->titles_ = attachmentButtonTitles(stringValue(chat->contact()->userName).value_or(""));
    auto over = chat->view();
    CGRect b = over->bounds();
    double height = SelectAttachmentView::kHeight + kPageDotsHeight;
    chat->addChildViewController(c.get());
    c->view()->setFrame({{0, b.size.height - height}, {b.size.width, height}});
    c->panel_->setFrame({{0, 0}, {b.size.width, SelectAttachmentView::kHeight}});
    c->pageDots_->setFrame({{0, SelectAttachmentView::kHeight}, {b.size.width, kPageDotsHeight}});
    over->addSubview(c->view().get());
    c->view()->layoutIfNeeded();
    return c;
}

}  // namespace host
