#pragma once
// Search bars: a text, a placeholder and a delegate told of editing and of the search button.
#include <string>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/view.h"

class UISearchBar : public UIView {
public:
    static objc::Class staticClass();
    static constexpr double kHeight = 56;
    static objc::Ref<UISearchBar> make(CGRect frame = {{0, 0}, {390, kHeight}});

    std::string text() const;
    void setText(std::string_view text);
    std::string placeholder() const;
    void setPlaceholder(std::string_view placeholder);
    // Held weakly.
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }

    // A person's search: the bar takes the keyboard, the text is typed (searchBar:textDidChange:), then the
    // search button is tapped (searchBarSearchButtonClicked:). Each message goes to a delegate that answers
    // it.
    void search(std::string_view text);

private:
    friend struct UISearchBarMethods;
    objc::Ref<NSString> text_, placeholder_;
    objc::WeakRef<objc::Object> delegate_;
};
