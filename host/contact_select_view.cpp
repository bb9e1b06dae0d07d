#include "host/contact_select_view.h"

#include "host/account.h"
#include "host/host_class.h"
#include "host/send_if_answered.h"

namespace host {

struct ContactSelectMethods {
    static ContactSelectView* view(objc::Object* self) { return static_cast<ContactSelectView*>(self); }
    static CContact* contactAt(objc::Object* self, NSIndexPath* path) {
        const auto& all = view(self)->contacts_;
        return path->row() >= 0 && path->row() < static_cast<long>(all.size())
                   ? all[static_cast<std::size_t>(path->row())].get()
                   : nullptr;
    }
    static void select(ContactSelectView* v, CContact* contact, bool on) {
        if (on)
            v->selection->setObject(contact, contact->userName.get());
        else
            v->selection->removeObjectForKey(contact->userName.get());
        if (v->tableView_) v->tableView_->reloadData();
    }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL, CGRect frame, objc::Object* delegate) {
        objc::send<objc::Ref<>(CGRect)>(self, "initWithFrame:", frame);
        view(self)->delegate_ = delegate;
        return objc::Ref<>(self);
    }
    // The scene's contacts, in the account's order.
    static void initData(objc::Object* self, objc::SEL, unsigned int scene) {
        Account* account = currentAccount();
        auto* v = view(self);
        v->contacts_.clear();
        if (!account) return;
        for (const Contact& c : account->description().contacts)
            if (c.isGroup() == (scene == kGroupChatScene) && !c.isOfficialAccount())
                v->contacts_.push_back(account->contact(c.userName));
    }
    static void initView(objc::Object* self, objc::SEL) {
        auto* v = view(self);
        v->tableView_ = UITableView::make(v->bounds());
        v->tableView_->setDataSource(self);
        v->tableView_->setDelegate(self);
        v->addSubview(v->tableView_);
    }
    // Chosen in code, as a screen does for what was chosen before: the delegate is not told.
    static void addSelect(objc::Object* self, objc::SEL, objc::Object* contact) {
        auto* c = objc::cast<CContact>(contact);
        if (c && c->userName) select(view(self), c, true);
    }

    static long numberOfRows(objc::Object* self, objc::SEL, objc::Object*, long) {
        return static_cast<long>(view(self)->contacts_.size());
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, objc::Object*,
                                                 NSIndexPath* path) {
        auto cell = UITableViewCell::make("ContactSelectCell");
        if (CContact* contact = contactAt(self, path)) {
            cell->textLabel()->setText(contact->displayName());
            if (view(self)->isSelected(contact))
                cell->setAccessoryType(UITableViewCellAccessoryType::checkmark);
        }
        return cell;
    }
    static void didSelectRow(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        table->deselectRow(path);
        auto* v = view(self);
        CContact* contact = contactAt(self, path);
        if (!contact) return;
        if (!v->multiSelect) v->selection->removeAllObjects();
        select(v, contact, !v->multiSelect || !v->isSelected(contact));
        if (auto delegate = v->delegate_.lock()) sendIfAnswered(delegate.get(), "onSelectContact:", contact);
    }
};

bool ContactSelectView::isSelected(const CContact* contact) const {
    return contact && contact->userName && selection->objectForKey(contact->userName.get());
}

objc::Class ContactSelectView::staticClass() {
    using M = ContactSelectMethods;
    static const objc::Class cls = HostClass<ContactSelectView>(kClassName, UIView::staticClass())
                                       .property<&ContactSelectView::groupScene>("m_uiGroupScene")
                                       .property<&ContactSelectView::multiSelect>("m_bMultiSelect")
                                       .field<&ContactSelectView::selection>("m_dicMultiSelect")
                                       .method("initWithFrame:delegate:", M::initWithFrame)
                                       .method("initData:", M::initData)
                                       .method("initView", M::initView)
                                       .method("addSelect:", M::addSelect)
                                       .method("tableView:numberOfRowsInSection:", M::numberOfRows)
                                       .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
                                       .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
                                       .get();
    return cls;
}

}  // namespace host
