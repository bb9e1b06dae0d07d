#include "host/grow_text_view.h"

#include "host/trial_features.h"

namespace host {

struct GrowTextViewMethods {
    static constexpr double kDefaultHeight = 40;

    static MMGrowTextView* box(objc::Object* self) { return static_cast<MMGrowTextView*>(self); }
    static objc::Ref<> initWithHeightAndConfig(objc::Object* self, objc::SEL, double height,
                                               objc::Object* config) {
        auto me = objc::send<objc::Ref<>>(self, "initWithOriginHeight:", height);
        box(self)->extConfig_ = config;
        return me;
    }
    static objc::Ref<> initWithExtConfig(objc::Object* self, objc::SEL, objc::Object* config) {
        return objc::send<objc::Ref<>(double, objc::id)>(
            self, "initWithOriginHeight:extConfig:", kDefaultHeight, config);
    }
    // Without content insets the text sits flush with the box; the stand-in draws no insets either way.
    static objc::Ref<> initWithoutInsets(objc::Object* self, objc::SEL, bool) {
        return objc::send<objc::Ref<>>(self, "initWithOriginHeight:", kDefaultHeight);
    }
    static objc::Ref<> initWithoutInsetsMatching(objc::Object* self, objc::SEL, bool, bool) {
        return objc::send<objc::Ref<>>(self, "initWithOriginHeight:", kDefaultHeight);
    }
    static objc::Ref<> initWithEverything(objc::Object* self, objc::SEL, double height, bool,
                                          objc::Object* config, bool) {
        return objc::send<objc::Ref<>(double, objc::id)>(self, "initWithOriginHeight:extConfig:", height,
                                                         config);
    }
    static objc::Ref<> initWithFrameAndContainer(objc::Object* self, objc::SEL, CGRect frame, objc::Object*) {
        return objc::send<objc::Ref<>>(self, "initWithFrame:", frame);
    }
    static objc::Ref<> initWithCoder(objc::Object* self, objc::SEL, objc::Object*) {
        return objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {0, kDefaultHeight}});
    }
    static void awakeFromNib(objc::Object*, objc::SEL) {}

    static HostClass<MMGrowTextView>& addTo(HostClass<MMGrowTextView>& builder);
};

HostClass<MMGrowTextView>& GrowTextViewMethods::addTo(HostClass<MMGrowTextView>& builder) {
    using M = GrowTextViewMethods;
    using V = MMGrowTextView;
    return builder.method("initWithOriginHeight:extConfig:", M::initWithHeightAndConfig)
        .method("initWithExtConfig:", M::initWithExtConfig)
        .method("initWithDonotNeedTextViewContentTopBottomInset:", M::initWithoutInsets)
        .method("initWithDonotNeedTextViewContentTopBottomInset:matchInnerViewHeightWithFrame:",
                M::initWithoutInsetsMatching)
        .method(
            "initWithOriginHeight:WithDonotNeedTextViewContentTopBottomInset:extConfig:"
            "matchInnerViewHeightWithFrame:",
            M::initWithEverything)
        .method("initWithFrame:textContainer:", M::initWithFrameAndContainer)
        .method("initWithCoder:", M::initWithCoder)
        .method("awakeFromNib", M::awakeFromNib)
        .property<&V::placeHolder_>("placeHolder")
        .property<&V::attributePlaceholder_>("attributePlaceholder")
        .property<&V::placeHolderColor_>("placeHolderColor")
        .property<&V::placeHolderMultiLine_>("placeHolderMultiLine");
}

HostClass<MMGrowTextView>& withGrowTextViewInitialisers(HostClass<MMGrowTextView>& builder) {
    return GrowTextViewMethods::addTo(builder);
}

}  // namespace host
